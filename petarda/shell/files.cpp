#include "files.h"

#include "bytes.h"
#include "player.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace petarda {

namespace {

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void i32(std::int32_t v) { petarda::bytes::put32(out_, static_cast<std::uint32_t>(v)); }
    void f32(float v) { i32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(v))); }
    void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    void zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }

private:
    std::vector<std::uint8_t>& out_;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
    std::int32_t i32() {
        const std::uint32_t u = petarda::bytes::get32(b_.data() + at_);
        at_ += 4;
        return static_cast<std::int32_t>(u);
    }
    float f32() { return std::bit_cast<float>(static_cast<std::uint32_t>(i32())); }
    std::uint8_t byte() { return b_[at_++]; }
    void skip(std::size_t n) { at_ += n; }

private:
    std::span<const std::uint8_t> b_;
    std::size_t at_ = 0;
};

bool between(std::int32_t v, std::int32_t low, std::int32_t high) {
    return v >= low && v <= high;
}
// A finite float within [low, high].
bool within(float v, float low, float high) {
    return std::isfinite(v) && v >= low && v <= high;
}

constexpr float kMaxStat = 1.0e7f;

} // namespace

std::vector<std::uint8_t> encodeControls(const Controls& controls) {
    std::vector<std::uint8_t> out;
    for (const ControlSet& set : controls) out.insert(out.end(), set.key.begin(), set.key.end());
    return out;
}

std::optional<Controls> decodeControls(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kControlsFileSize) return std::nullopt;
    Controls controls;
    for (std::size_t p = 0; p < controls.size(); ++p)
        for (std::size_t k = 0; k < 9; ++k) controls[p].key[k] = bytes[9 * p + k];
    return controls;
}

std::vector<std::uint8_t> encodeSaveRecord(const Player& p) {
    std::vector<std::uint8_t> out;
    Writer w(out);
    w.i32(p.tag);
    w.i32(p.alive);
    w.i32(p.sheet);
    w.i32(p.power);
    w.f32(p.speed);
    w.f32(static_cast<float>(p.resistance));
    w.f32(p.healthMax);
    w.i32(p.level);
    w.f32(static_cast<float>(p.health));
    w.i32(p.playerClass);
    w.f32(p.shockMax);
    w.f32(p.shockRegen);
    w.f32(p.chargeRate);
    w.f32(p.shock);
    w.i32(p.experience);
    w.i32(p.nextLevelAt);
    w.i32(p.rangeMax);
    w.i32(p.range);
    w.i32(p.remote);
    w.i32(p.bombsMax);
    w.i32(p.bombs);
    w.f32(p.shieldMax);
    w.f32(p.shield);
    w.f32(p.shieldRegen);
    w.f32(p.shieldDrain);
    w.bytes(p.keys.key);
    w.zeros(3);
    w.i32(p.lives);
    w.i32(p.startX);
    w.i32(p.startY);
    w.i32(p.speedBoost);
    w.i32(p.speedBoostTimer);
    return out;
}

bool decodeSaveRecord(std::span<const std::uint8_t> bytes, int index, Player& player) {
    if (bytes.size() != kSaveRecordSize) return false;
    Reader r(bytes);
    const std::int32_t tag = r.i32(), alive = r.i32(), sheet = r.i32(), power = r.i32();
    const float speed = r.f32(), resistance = r.f32(), healthMax = r.f32();
    const std::int32_t level = r.i32();
    const float health = r.f32();
    const std::int32_t playerClass = r.i32();
    const float shockMax = r.f32(), shockRegen = r.f32(), chargeRate = r.f32(), shock = r.f32();
    const std::int32_t experience = r.i32(), nextLevelAt = r.i32(), rangeMax = r.i32(),
                       range = r.i32(), remote = r.i32(), bombsMax = r.i32(), bombs = r.i32();
    const float shieldMax = r.f32(), shield = r.f32(), shieldRegen = r.f32(), shieldDrain = r.f32();
    ControlSet keys;
    for (auto& k : keys.key) k = r.byte();
    r.skip(3);
    const std::int32_t lives = r.i32(), startX = r.i32(), startY = r.i32(), speedBoost = r.i32(),
                       speedBoostTimer = r.i32();

    // Every field must be one the game could have written: the record picks pictures, divides
    // bars by its maxima and indexes its own tables with these numbers.
    const bool ok = tag == index && between(alive, 0, 1) && between(playerClass, 0, 2) &&
                    sheet == playerSheet(playerClass) && between(power, 0, 1000000) &&
                    within(speed, 0.0f, static_cast<float>(kCellPixels) / 2) &&
                    within(resistance, 0.0f, 100.0f) && within(healthMax, 1.0f, kMaxStat) &&
                    between(level, 1, 255) && within(health, -kMaxStat, kMaxStat) &&
                    within(shockMax, 0.0f, kMaxStat) && within(shockRegen, 0.0f, kMaxStat) &&
                    within(chargeRate, 0.0f, kMaxStat) && within(shock, -kMaxStat, kMaxStat) &&
                    between(experience, 0, 100000000) && between(nextLevelAt, 1, 100000000) &&
                    between(rangeMax, 0, 255) && between(range, 0, 255) && between(remote, 0, 1) &&
                    between(bombsMax, 0, 255) && between(bombs, 0, 255) &&
                    within(shieldMax, 0.0f, kMaxStat) && within(shield, -kMaxStat, kMaxStat) &&
                    within(shieldRegen, 0.0f, kMaxStat) && within(shieldDrain, 0.0f, kMaxStat) &&
                    between(lives, 0, 255) && between(startX, 0, kFieldPixels - 1) &&
                    between(startY, 0, kFieldPixels - 1) && between(speedBoost, 0, 1) &&
                    between(speedBoostTimer, 0, 1000000);
    if (!ok) return false;

    player.tag = static_cast<std::uint8_t>(tag);
    player.alive = alive;
    player.sheet = static_cast<std::uint8_t>(sheet);
    player.power = power;
    player.speed = speed;
    player.resistance = static_cast<std::uint8_t>(resistance);
    player.healthMax = healthMax;
    player.level = static_cast<std::uint8_t>(level);
    player.health = static_cast<std::int32_t>(health);
    player.playerClass = static_cast<std::uint8_t>(playerClass);
    player.shockMax = shockMax;
    player.shockRegen = shockRegen;
    player.chargeRate = chargeRate;
    player.shock = shock;
    player.experience = experience;
    player.nextLevelAt = nextLevelAt;
    player.rangeMax = static_cast<std::uint8_t>(rangeMax);
    player.range = static_cast<std::uint8_t>(range);
    player.remote = remote;
    player.bombsMax = static_cast<std::uint8_t>(bombsMax);
    player.bombs = static_cast<std::uint8_t>(bombs);
    player.shieldMax = shieldMax;
    player.shield = shield;
    player.shieldRegen = shieldRegen;
    player.shieldDrain = shieldDrain;
    player.keys = keys;
    player.lives = static_cast<std::uint8_t>(lives);
    player.startX = startX;
    player.startY = startY;
    player.speedBoost = speedBoost;
    player.speedBoostTimer = speedBoostTimer;
    return true;
}

std::vector<std::uint8_t> encodeSaveFile(const std::array<Player, kPlayerCount>& players,
                                         std::int32_t levelIndex, std::int32_t playerCount) {
    std::vector<std::uint8_t> out;
    for (const Player& p : players) {
        const auto record = encodeSaveRecord(p);
        out.insert(out.end(), record.begin(), record.end());
    }
    Writer w(out);
    w.i32(levelIndex);
    w.i32(playerCount);
    return out;
}

std::optional<SavedGame> decodeSaveFile(std::span<const std::uint8_t> bytes, std::int32_t mode,
                                        const std::array<Player, kPlayerCount>& base) {
    if (bytes.size() != kSaveFileSize) return std::nullopt;
    const std::int32_t levels = mode == ModeCampaign ? campaignLevelCount
                                : mode == ModeRandom ? randomLevelCount
                                                     : 0;
    SavedGame game;
    game.players = base;
    for (int i = 0; i < kPlayerCount; ++i)
        if (!decodeSaveRecord(
                bytes.subspan(kSaveRecordSize * static_cast<std::size_t>(i), kSaveRecordSize), i,
                game.players[static_cast<std::size_t>(i)]))
            return std::nullopt;
    Reader r(bytes.subspan(2 * kSaveRecordSize));
    game.levelIndex = r.i32();
    game.playerCount = r.i32();
    if (!between(game.levelIndex, 0, levels - 1) || !between(game.playerCount, 1, kPlayerCount))
        return std::nullopt;
    return game;
}

const char* saveFileName(std::int32_t mode) {
    if (mode == ModeCampaign) return "campaign.sav";
    if (mode == ModeRandom) return "random.sav";
    return nullptr;
}

std::string pathIn(const std::string& folder, const char* name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::optional<std::vector<std::uint8_t>> readSmallFile(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    char c;
    while (in.get(c)) {
        if (bytes.size() == limit) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

bool canOpenForReading(const std::string& path) {
    return std::ifstream(path, std::ios::binary).is_open();
}

bool canOpenForUpdate(const std::string& path) {
    return std::fstream(path, std::ios::binary | std::ios::in | std::ios::out).is_open();
}

} // namespace petarda

namespace petarda {

bool saveGame(const std::string& folder) {
    const char* name = saveFileName(gameMode);
    if (duelMode || !name) return false;
    return writeFileAtomically(pathIn(folder, name),
                               encodeSaveFile(players, levelIndex, playerCount));
}

bool loadGame(const std::string& folder) {
    const char* name = saveFileName(gameMode);
    if (duelMode || !name) return false;
    const auto bytes = readSmallFile(pathIn(folder, name), kSaveFileSize);
    if (!bytes) return false;
    const auto game = decodeSaveFile(*bytes, gameMode, players);
    if (!game) return false;
    players = game->players;
    levelIndex = game->levelIndex;
    playerCount = game->playerCount;
    return true;
}

} // namespace petarda
