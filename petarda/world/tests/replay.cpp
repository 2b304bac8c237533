#include "replay.h"

#include "level.h"
#include "player.h"
#include "random.h"
#include "tick.h"
#include "world.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <random>
#include <ranges>
#include <sstream>
#include <type_traits>

namespace petarda {

namespace {

// FNV-1a over the values of fields, never over raw record bytes: padding between fields holds
// whatever the compiler left there. Records are taken field by field from the world's lists.
class Hasher {
public:
    template <typename T> void add(const T& v) {
        if constexpr (std::is_same_v<T, float>) {
            mix(std::bit_cast<std::uint32_t>(v));
        } else if constexpr (std::is_integral_v<T>) {
            mix(static_cast<std::uint64_t>(v));
        } else if constexpr (std::ranges::range<T>) {
            for (const auto& e : v) add(e);
        } else {
            forEachField(v, [this](const char*, const auto& field) { add(field); });
        }
    }
    std::uint64_t value() const { return h_; }

private:
    void mix(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xFF;
            h_ *= 0x100000001B3ULL;
        }
    }
    std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

const char* modeName(int mode) {
    return mode == ModeRandom ? "random" : "campaign";
}

} // namespace

std::uint64_t worldHash() {
    Hasher h;
    forEachField(static_cast<const WorldState&>(world),
                 [&h](const char*, const auto& field, FieldUse use) {
                     if (use == FieldUse::Rules) h.add(field);
                 });
    return h.value();
}

bool parseRecording(const std::string& text, Recording& out, std::string& error) {
    out = Recording{};
    std::istringstream in(text);
    std::string line;
    bool inKeys = false;
    bool sawHash = false;
    long long keyFrames = 0;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        auto bad = [&](const char* what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (inKeys) {
            long long frames = 0;
            unsigned a = 0, b = 0;
            if (!(ls >> frames)) continue; // blank line
            if (!(ls >> std::hex >> a >> b) || frames < 1 || frames > 10000000 || a > 255 ||
                b > 255)
                return bad("expected '<frames> <hex mask> <hex mask>'");
            out.keys.push_back({static_cast<int>(frames),
                                {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)}});
            keyFrames += frames;
            continue;
        }
        std::string word;
        if (!(ls >> word)) continue;
        bool ok = true;
        if (word == "seed") {
            ok = static_cast<bool>(ls >> out.seed);
        } else if (word == "mode") {
            std::string mode;
            ok = static_cast<bool>(ls >> mode) && (mode == "campaign" || mode == "random");
            out.mode = mode == "random" ? ModeRandom : ModeCampaign;
        } else if (word == "players") {
            ok = (ls >> out.players) && (out.players == 1 || out.players == 2);
        } else if (word == "duel") {
            ok = (ls >> out.duelWins) && out.duelWins >= 0 && out.duelWins <= 20;
        } else if (word == "level") {
            ok = (ls >> out.level) && out.level >= 0 && out.level < 100;
        } else if (word == "classes") {
            ok = (ls >> out.classes[0] >> out.classes[1]) && out.classes[0] >= 0 &&
                 out.classes[0] <= 2 && out.classes[1] >= 0 && out.classes[1] <= 2;
        } else if (word == "grades") {
            ok = (ls >> out.grades[0] >> out.grades[1]) && out.grades[0] >= 0 &&
                 out.grades[0] <= 3 && out.grades[1] >= 0 && out.grades[1] <= 3;
        } else if (word == "frames") {
            ok = (ls >> out.frames) && out.frames >= 0;
        } else if (word == "hash") {
            ok = static_cast<bool>(ls >> std::hex >> out.hash);
            sawHash = ok;
        } else if (word == "keys") {
            inKeys = true;
        } else {
            return bad("unknown item");
        }
        if (!ok) return bad("bad value");
    }
    if (out.mode == ModeCampaign && out.level >= 44) {
        error = "campaign level out of range";
        return false;
    }
    if (!sawHash) {
        error = "no hash";
        return false;
    }
    if (keyFrames != out.frames) {
        error = "key runs cover " + std::to_string(keyFrames) + " frames, not " +
                std::to_string(out.frames);
        return false;
    }
    return true;
}

std::string formatRecording(const Recording& r) {
    std::ostringstream out;
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.hash));
    out << "# A recorded game: replayed, it must end in the world with this hash.\n"
        << "seed " << r.seed << "\n"
        << "mode " << modeName(r.mode) << "\n"
        << "players " << r.players << "\n"
        << "duel " << r.duelWins << "\n"
        << "level " << r.level << "\n"
        << "classes " << r.classes[0] << " " << r.classes[1] << "\n"
        << "grades " << r.grades[0] << " " << r.grades[1] << "\n"
        << "frames " << r.frames << "\n"
        << "hash " << hash << "\n"
        << "keys\n";
    for (const KeyRun& k : r.keys) {
        char line[48];
        std::snprintf(line, sizeof line, "%d %02x %02x\n", k.frames, k.mask[0], k.mask[1]);
        out << line;
    }
    return out.str();
}

void installTestControls() {
    // Arrows, Space, Enter, Shift, Control for player 1; letters and digits for player 2.
    playerControls[0].key = {0x26, 0x28, 0x25, 0x27, 0x20, 0x0D, 0x10, 0x11, 0};
    playerControls[1].key = {'W', 'S', 'A', 'D', 'Q', 'E', '1', '2', 0};
}

void startRecordedGame(const Recording& r) {
    resetWorld();
    seedRandom(r.seed);
    installTestControls();
    createPlayer(players[0], 0, r.classes[0], r.grades[0]);
    createPlayer(players[1], 1, r.classes[1], r.grades[1]);
    gameMode = r.mode;
    playerCount = r.players;
    duelMode = r.duelWins > 0 ? 1 : 0;
    duelWinsNeeded = r.duelWins;
    duelWins.fill(0);
    levelIndex = r.level;
    buildLevel();
    paused = 0;
}

void pressKeys(RecordingHost& host, const std::uint8_t mask[2]) {
    host.releaseAllKeys();
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 8; ++k)
            if (mask[p] & (1u << k)) host.setKey(playerControls[p].key[k], true);
}

std::uint64_t replay(const Recording& r, RecordingHost& host) {
    startRecordedGame(r);
    for (const KeyRun& run : r.keys) {
        pressKeys(host, run.mask);
        for (int i = 0; i < run.frames; ++i) tickWorld();
        host.clear(); // what was asked of the host is not part of the world
    }
    host.releaseAllKeys();
    return worldHash();
}

std::vector<KeyRun> inventKeys(std::uint64_t seed, int frames, int players) {
    std::mt19937_64 gen(seed ^ 0x5DEECE66DULL);
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<std::uint64_t>(n)); };
    // Each player holds one state for a random stretch; a run ends where either changes.
    struct Held {
        std::uint8_t mask = 0;
        int left = 0;
    } held[2];
    auto nextState = [&]() -> Held {
        std::uint8_t mask = 0;
        const int walk = pick(10);
        if (walk < 8) mask |= static_cast<std::uint8_t>(1u << pick(4));
        if (walk == 3) mask |= static_cast<std::uint8_t>(1u << pick(4)); // diagonal
        if (pick(5) == 0) mask |= 16;                                    // bomb
        if (pick(12) == 0) mask |= 32;                                   // detonate
        if (pick(25) == 0) mask |= 64;                                   // shield
        if (pick(8) == 0) mask |= 128;                                   // shock
        const int length = (mask & (16 | 32 | 64)) && !(mask & 128) ? 1 + pick(4) : 5 + pick(60);
        return {mask, length};
    };
    std::vector<KeyRun> runs;
    for (int f = 0; f < frames;) {
        for (int p = 0; p < 2; ++p)
            if (held[p].left == 0) held[p] = p < players ? nextState() : Held{0, frames};
        int length = std::min({held[0].left, held[1].left, frames - f});
        KeyRun run;
        run.frames = length;
        run.mask[0] = held[0].mask;
        run.mask[1] = held[1].mask;
        if (!runs.empty() && runs.back().mask[0] == run.mask[0] &&
            runs.back().mask[1] == run.mask[1])
            runs.back().frames += length;
        else
            runs.push_back(run);
        held[0].left -= length;
        held[1].left -= length;
        f += length;
    }
    return runs;
}

} // namespace petarda
