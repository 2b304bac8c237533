#include "world.h"

namespace petarda {

std::array<std::uint8_t, kGridBytes> grid{};

std::array<Player, kPlayerCount> players;
std::array<Bomb, kBombCount> bombs;
std::array<Flame, kFlameCount> flames;
std::array<Monster, kMonsterCount> monsters;
std::array<Shot, kShotCount> shots;
std::array<Particle, kParticleCount> particles;
std::array<HiddenBonus, kHiddenBonusCount> hiddenBonuses;

std::int32_t gameMode = ModeMenu;
std::int32_t duelMode = 0;
std::int32_t playerCount = 1;
std::int32_t levelIndex = 0;
std::int32_t campaignLevelCount = 44;
std::int32_t randomLevelCount = 100;
std::int32_t timeLeft = 0;
std::int32_t doorOpen = 0;
std::int32_t exitRow = 0;
std::int32_t exitCol = 0;
std::uint8_t tileset = 22;
std::int32_t duelWinsNeeded = 0;
std::array<std::int32_t, kPlayerCount> duelWins{};
std::int32_t gameWon = 0;
std::int32_t duelWon = 0;
std::int32_t frameCount = 0;
std::int32_t paused = 0;
std::int32_t frameDelayMs = 15;
std::int32_t particlesOn = 1;
std::uint8_t transitionsOn = 1;
std::int32_t godMode = 0;

std::array<ControlSet, kPlayerCount> playerControls{};

void resetWorld() {
    grid.fill(0);
    players.fill(Player{});
    bombs.fill(Bomb{});
    flames.fill(Flame{});
    monsters.fill(Monster{});
    shots.fill(Shot{});
    particles.fill(Particle{});
    hiddenBonuses.fill(HiddenBonus{});

    gameMode = ModeMenu;
    duelMode = 0;
    playerCount = 1;
    levelIndex = 0;
    campaignLevelCount = 44;
    randomLevelCount = 100;
    timeLeft = 0;
    doorOpen = 0;
    exitRow = 0;
    exitCol = 0;
    tileset = 22;
    duelWinsNeeded = 0;
    duelWins.fill(0);
    gameWon = 0;
    duelWon = 0;
    frameCount = 0;
    paused = 0;
    frameDelayMs = 15;
    particlesOn = 1;
    transitionsOn = 1;
    godMode = 0;
    playerControls.fill(ControlSet{});
}

} // namespace petarda
