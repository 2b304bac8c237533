// Makes and checks the recorded games kept in petarda/world/recordings.
//
//   petarda_world_record new <file> <seed> <campaign|random> <players> <duel wins> <level>
//                            <class 1> <class 2> <grade 1> <grade 2> <frames>
//       invents key states from the seed, plays them and writes the recording with its hash
//   petarda_world_record bots <file> <seed> <campaign|random> <players> <duel wins> <level>
//                             <class 1> <class 2> <grade 1> <grade 2> <frames> <who 1> <who 2>
//       the same with computer players: <who> is weak, medium or strong for a computer
//       player, or keys for keys invented from the seed as `new` does; the recording holds
//       the keys they held (and checks), so it replays without them
//   petarda_world_record check <file>...    replays and compares with the stored hashes
//   petarda_world_record rehash <file>...   replays and stores the new hash (after a
//                                           deliberate change of the rules)
//   petarda_world_record script <seed> <players> <frames> <first frame> <controls>
//       the keys invented from the seed as steps of the program's input script (key downs
//       and ups from <first frame> on), with <controls> the two key sets in 36 hex digits:
//       the program then plays a game of its own with them, recorded as the player's games are

#include "bot.h"
#include "replay.h"
#include "tick.h"
#include "world.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

using namespace petarda;

namespace {

// What the replay came to, so that a new recording can be judged worth keeping.
void describeWorld() {
    int monstersLeft = 0;
    for (const Monster& m : world().monsters) monstersLeft += m.active ? 1 : 0;
    std::printf("  ticked %d frames; mode %d level %d time %d door %d; monsters %d; "
                "won %d/%d; duel wins %d:%d\n",
                world().frameCount, world().gameMode, world().levelIndex, world().timeLeft,
                world().doorOpen, monstersLeft, world().gameWon, world().duelWon,
                world().duelWins[0], world().duelWins[1]);
    for (const Player& p : world().players)
        std::printf("  player %d: alive %d lives %d health %d level %d experience %d\n", p.tag,
                    p.alive, p.lives, p.health, p.level, p.experience);
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool writeFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

int usage() {
    std::fprintf(stderr, "usage: petarda_world_record new <file> <seed> <campaign|random> "
                         "<players> <duel wins> <level> <class 1> <class 2> <grade 1> "
                         "<grade 2> <frames>\n"
                         "       petarda_world_record bots <file> <seed> <campaign|random> "
                         "<players> <duel wins> <level> <class 1> <class 2> <grade 1> "
                         "<grade 2> <frames> <weak|medium|strong|keys> <weak|medium|strong|keys>\n"
                         "       petarda_world_record check|rehash <file>...\n"
                         "       petarda_world_record script <seed> <players> <frames> "
                         "<first frame> <controls>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    RecordingHost host;

    if (command == "new" || command == "bots") {
        const bool bots = command == "bots";
        if (argc != (bots ? 15 : 13)) return usage();
        std::ostringstream header;
        header << "seed " << argv[3] << "\nmode " << argv[4] << "\nplayers " << argv[5] << "\nduel "
               << argv[6] << "\nlevel " << argv[7] << "\nclasses " << argv[8] << " " << argv[9]
               << "\ngrades " << argv[10] << " " << argv[11] << "\nframes 0\nhash 0\n";
        Recording r;
        std::string error;
        if (!parseRecording(header.str(), r, error)) {
            std::fprintf(stderr, "petarda_world_record: %s\n", error.c_str());
            return 2;
        }
        r.frames = std::atoi(argv[12]);
        if (r.frames < 1) return usage();
        r.keys = inventKeys(r.seed, r.frames, r.players);
        if (bots) {
            std::optional<Bot> seat[2];
            for (int p = 0; p < 2; ++p) {
                const std::string who = argv[13 + p];
                if (who == "weak" || who == "medium" || who == "strong")
                    seat[p].emplace(p,
                                    who == "weak"     ? BotStrength::Weak
                                    : who == "medium" ? BotStrength::Medium
                                                      : BotStrength::Strong,
                                    r.seed * 2 + static_cast<std::uint64_t>(p));
                else if (who != "keys")
                    return usage();
            }
            // Play it: each frame the invented keys, or what a computer player holds.
            startRecordedGame(r);
            std::vector<KeyRun> held;
            std::size_t run = 0;
            int inRun = 0;
            for (int f = 0; f < r.frames && world().gameMode != ModeMenu; ++f) {
                std::uint8_t mask[2] = {r.keys[run].mask[0], r.keys[run].mask[1]};
                if (++inRun == r.keys[run].frames && run + 1 < r.keys.size()) {
                    ++run;
                    inRun = 0;
                }
                for (int p = 0; p < 2; ++p)
                    if (seat[p]) mask[p] = seat[p]->think();
                if (!held.empty() && held.back().mask[0] == mask[0] &&
                    held.back().mask[1] == mask[1])
                    held.back().frames += 1;
                else
                    held.push_back({1, {mask[0], mask[1]}});
                pressKeys(host, mask);
                tickWorld();
            }
            r.keys = held;
            r.frames = 0;
            for (const KeyRun& k : held) r.frames += k.frames;
            for (long f = kCheckFrames; f <= r.frames; f += kCheckFrames)
                r.marks.push_back({f, Mark::Check, 0, 0});
            rehash(r, host);
        } else {
            r.hash = replay(r, host);
        }
        if (!writeFile(argv[2], formatRecording(r))) {
            std::fprintf(stderr, "petarda_world_record: cannot write %s\n", argv[2]);
            return 1;
        }
        std::printf("%s: %016llx\n", argv[2], static_cast<unsigned long long>(r.hash));
        describeWorld();
        return 0;
    }

    if (command == "script") {
        if (argc != 7) return usage();
        Recording r;
        std::string error;
        if (!parseRecording(std::string("controls ") + argv[6] + "\nframes 0\nhash 0\n", r, error))
            return usage();
        const long first = std::atol(argv[5]);
        const auto runs =
            inventKeys(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[4]), std::atoi(argv[3]));
        std::uint8_t held[2] = {0, 0};
        long frame = first;
        auto change = [&](const std::uint8_t mask[2]) {
            for (int p = 0; p < 2; ++p)
                for (int k = 0; k < 8; ++k)
                    if ((held[p] ^ mask[p]) & (1u << k))
                        std::printf("%ld %s 0x%02X\n", frame, mask[p] & (1u << k) ? "down" : "up",
                                    r.controls[p].key[k]);
            held[0] = mask[0];
            held[1] = mask[1];
        };
        for (const KeyRun& run : runs) {
            change(run.mask);
            frame += run.frames;
        }
        const std::uint8_t none[2] = {0, 0};
        change(none);
        return 0;
    }

    if (command != "check" && command != "rehash") return usage();
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        std::string text, error;
        Recording r;
        if (!readFile(argv[i], text) || !parseRecording(text, r, error)) {
            std::fprintf(stderr, "%s: unreadable: %s\n", argv[i], error.c_str());
            ++failures;
            continue;
        }
        std::string differs;
        std::uint64_t hash = 0;
        if (command == "rehash") {
            rehash(r, host);
            hash = r.hash;
            if (!writeFile(argv[i], formatRecording(r))) {
                std::fprintf(stderr, "%s: cannot write\n", argv[i]);
                ++failures;
                continue;
            }
        } else {
            hash = replay(r, host, &differs);
        }
        const bool same = hash == r.hash && differs.empty();
        std::printf("%s: %016llx %s%s\n", argv[i], static_cast<unsigned long long>(hash),
                    same ? "ok" : "DIFFERS", differs.empty() ? "" : (" at " + differs).c_str());
        describeWorld();
        failures += same ? 0 : 1;
    }
    return failures ? 1 : 0;
}
