// Every save the game writes loads back. Seeded games over every mode, with made-up keys and
// the kept recordings, save at every completed level and at random frames; each save is then
// loaded into a fresh world through the real file functions and must give back every saved
// field exactly.

#include "files.h"
#include "fixture.h"
#include "player.h"
#include "replay.h"
#include "tick.h"
#include "world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace petarda {
namespace {

struct Save {
    std::string when;
    std::int32_t mode = ModeCampaign;
    std::vector<std::uint8_t> bytes;
    std::array<Player, kPlayerCount> players;
    std::int32_t levelIndex = 0;
    std::int32_t playerCount = 1;
};

// Keeps what the game saves at each completed level, as the shell would write it.
class SavingHost : public RecordingHost {
public:
    void saveGame() override {
        RecordingHost::saveGame();
        take("completed level " + std::to_string(world().levelIndex));
    }
    void take(const std::string& when) {
        if (world().duelMode || !saveFileName(world().gameMode)) return;
        saves.push_back({game + ", " + when, world().gameMode,
                         encodeSaveFile(world().players, world().levelIndex, world().playerCount),
                         world().players, world().levelIndex, world().playerCount});
    }
    std::string game;
    std::vector<Save> saves;
};

// What the saves went through, so that the test shows it met the states that matter.
struct Seen {
    int saves = 0;
    int completed = 0;
    int boostRunOut = 0; // a speed bonus has run out: timer -1
    int capReached = 0;  // experience at the cap: nextLevelAt 0
    int dyingOrOut = 0;  // a player with health below 1
    int shieldEmpty = 0; // shield run out: -1
    int twoPlayers = 0;
};

void note(const Save& s, Seen& seen) {
    ++seen.saves;
    seen.completed += s.when.find("completed") != std::string::npos ? 1 : 0;
    seen.twoPlayers += s.playerCount == 2 ? 1 : 0;
    for (const Player& p : s.players) {
        seen.boostRunOut += p.speedBoostTimer == -1 ? 1 : 0;
        seen.capReached += p.nextLevelAt == 0 ? 1 : 0;
        seen.dyingOrOut += p.health < 1 ? 1 : 0;
        seen.shieldEmpty += p.shield < 0 ? 1 : 0;
    }
}

// Loads the save into a fresh world through the game's own file and load functions.
void expectLoadsBack(const Save& s, const testing::GameFolder& folder) {
    SCOPED_TRACE(s.when);
    folder.write(saveFileName(s.mode), std::string(s.bytes.begin(), s.bytes.end()));
    std::string error;
    EXPECT_TRUE(decodeSaveFile(s.bytes, s.mode, {}, &error)) << "refused at " << error;
    resetWorld();
    world().gameMode = s.mode;
    ASSERT_EQ(loadSavedGame(folder.path()), LoadResult::Loaded);
    EXPECT_EQ(world().levelIndex, s.levelIndex);
    EXPECT_EQ(world().playerCount, s.playerCount);
    for (std::size_t i = 0; i < kPlayerCount; ++i) {
        // Walk the saved fields of the loaded and of the saved player side by side.
        std::vector<std::string> differ;
        std::vector<std::pair<const char*, double>> loaded;
        forEachSavedField(static_cast<const Player&>(world().players[i]),
                          [&](const char* name, const auto& field, SaveWire, double, double) {
                              using T = std::remove_cvref_t<decltype(field)>;
                              if constexpr (std::is_same_v<T, ControlSet>)
                                  loaded.emplace_back(name, 0.0);
                              else
                                  loaded.emplace_back(name, static_cast<double>(field));
                          });
        EXPECT_EQ(world().players[i].keys, s.players[i].keys);
        std::size_t at = 0;
        forEachSavedField(
            s.players[i], [&](const char* name, const auto& field, SaveWire, double, double) {
                using T = std::remove_cvref_t<decltype(field)>;
                if constexpr (!std::is_same_v<T, ControlSet>)
                    if (loaded[at].second != static_cast<double>(field))
                        differ.push_back(std::string(name) + " " + std::to_string(field) + " -> " +
                                         std::to_string(loaded[at].second));
                ++at;
            });
        EXPECT_TRUE(differ.empty()) << "player " << i << ": " << ::testing::PrintToString(differ);
    }
}

struct Game {
    const char* name;
    std::int32_t mode;
    int players;
    int duelWins;
    int level;
    int grade;
    int frames;
    bool pushOn; // completes a level every few thousand frames and tries the god-mode keys
};

void play(const Game& g, std::uint64_t seed, SavingHost& host) {
    Recording r;
    r.seed = seed;
    r.mode = g.mode;
    r.players = g.players;
    r.duelWins = g.duelWins;
    r.level = g.level;
    r.classes[0] = static_cast<int>(seed % 3);
    r.classes[1] = static_cast<int>((seed / 3) % 3);
    r.grades[0] = r.grades[1] = g.grade;
    host.game = std::string(g.name) + " seed " + std::to_string(seed);
    startRecordedGame(r);
    world().godMode = g.pushOn ? 1 : 0;
    std::mt19937_64 gen(seed);
    int frame = 0;
    for (const KeyRun& run : inventKeys(seed, g.frames, g.players)) {
        pressKeys(host, run.mask);
        for (int i = 0; i < run.frames && world().gameMode != ModeMenu; ++i, ++frame) {
            if (g.pushOn) {
                // A speed bonus under the first player's feet, to be taken and to run out.
                if (frame % 4000 == 100)
                    setCell(cellOf(world().players[0].x), cellOf(world().players[0].y),
                            CellBonus + 2);
                // The god-mode experience keys held for a while: the cap is reached.
                if (frame >= 2000 && frame < 2000 + 1400) godGainExperience(frame % 2);
                if (frame % 3000 == 2999) completeLevel(world().players[0]);
                if (world().gameMode == ModeMenu) break;
            }
            tickWorld();
            if (gen() % 400 == 0) host.take("frame " + std::to_string(world().frameCount));
        }
        host.clear();
        if (world().gameMode == ModeMenu) break;
    }
    host.take("end");
}

TEST(SaveRoundTrip, EverySaveTheGameWritesLoadsBack) {
    const Game games[] = {
        {"campaign, one player", ModeCampaign, 1, 0, 0, 0, 9000, true},
        {"campaign, two players", ModeCampaign, 2, 0, 20, 3, 9000, true},
        {"campaign, late", ModeCampaign, 2, 0, 41, 2, 9000, true},
        {"random, one player", ModeRandom, 1, 0, 40, 3, 9000, true},
        {"random, two players", ModeRandom, 2, 0, 90, 1, 9000, true},
        {"random, no help", ModeRandom, 2, 0, 10, 1, 9000, false},
        {"campaign, no help", ModeCampaign, 1, 0, 5, 2, 9000, false},
        {"duel", ModeCampaign, 2, 3, 0, 0, 4000, true},
    };
    const testing::GameFolder folder;
    Seen seen;
    for (const Game& g : games)
        for (std::uint64_t seed = 1; seed <= 2; ++seed) {
            SavingHost host;
            play(g, seed * 7919 + static_cast<std::uint64_t>(g.level), host);
            if (g.duelWins) {
                EXPECT_EQ(host.saveCount, 0) << "a duel never saves";
            }
            for (const Save& s : host.saves) {
                note(s, seen);
                expectLoadsBack(s, folder);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }

    // The kept recordings as they were played, saved at every completed level.
    for (const auto& e : std::filesystem::directory_iterator(PETARDA_RECORDINGS_DIR)) {
        if (e.path().extension() != ".rec") continue;
        std::ifstream in(e.path());
        std::ostringstream text;
        text << in.rdbuf();
        Recording r;
        std::string error;
        ASSERT_TRUE(parseRecording(text.str(), r, error)) << e.path() << ": " << error;
        SavingHost host;
        host.game = e.path().filename().string();
        replay(r, host);
        host.take("end");
        for (const Save& s : host.saves) {
            note(s, seen);
            expectLoadsBack(s, folder);
        }
    }
    resetWorld();

    std::printf("saves: %d (%d at completed levels, %d with two players); speed bonus run out "
                "%d, experience cap %d, dying or out %d, shield empty %d\n",
                seen.saves, seen.completed, seen.twoPlayers, seen.boostRunOut, seen.capReached,
                seen.dyingOrOut, seen.shieldEmpty);
    // The runs met the states that earlier checks refused, and others near the edges.
    EXPECT_GT(seen.completed, 20);
    EXPECT_GT(seen.twoPlayers, 20);
    EXPECT_GT(seen.boostRunOut, 0);
    EXPECT_GT(seen.capReached, 0);
    EXPECT_GT(seen.dyingOrOut, 0);
}

} // namespace
} // namespace petarda
