/*
 * Tests for the save-file and controls-file codecs and for writing game files to disk. Small
 * helpers read and write little-endian 32-bit integers and floats at byte offsets, so a test can
 * check or spoil exact positions in an encoded save. The SaveFiles fixture resets the global
 * world, gives both players keys, creates a shooter and an armour player and changes a few of the
 * shooter's stats; it resets the world again afterwards so no test sees another's state. Codec
 * tests encode from world().players and decode against a base player array, while the world-level
 * tests go through saveGame, loadSavedGame and loadGame in a temporary GameFolder.
 */
#include "files.h"
#include "fixture.h"
#include "player.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>

namespace petarda {
namespace {

using testing::GameFolder;

// Builds the value low byte first: bytes 11 22 33 44 at at give 0x44332211. There is no bounds
// check, so at + 4 must not pass b.size().
std::int32_t i32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}
// Reinterprets the raw bits, so a NaN or infinity stored by putF reads back as the same bits
// instead of being converted.
float f32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(i32At(b, at)));
}
// Writes low byte first, matching i32At; a negative value cast to uint32_t, such as -1, is stored
// as FF FF FF FF.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void putF(std::vector<std::uint8_t>& b, std::size_t at, float v) {
    put32(b, at, std::bit_cast<std::uint32_t>(v));
}

class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        world().playerControls[0].key = {1, 2, 3, 4, 5, 6, 7, 8, 0};
        world().playerControls[1].key = {'W', 'Z', 'A', 'S', 'F', 'D', 0x20, 'G', 0};
        createPlayer(world().players[0], 0, ClassShooter, 2);
        createPlayer(world().players[1], 1, ClassArmour, 0);
        // Known values (health 77, resistance 35, 9 lives, boost 1 with timer 400) let the layout
        // test find each one at its offset.
        world().players[0].health = 77;
        world().players[0].resistance = 35;
        world().players[0].lives = 9;
        world().players[0].speedBoost = 1;
        world().players[0].speedBoostTimer = 400;
    }
    // The world is global, so it is reset here as well as in SetUp to keep state from reaching
    // later tests.
    void TearDown() override { resetWorld(); }
};

// Each player record takes 132 bytes, player 2's starting at 132, and the two records are followed
// by the level index at 264 and the player count at 268. Health and resistance are stored as
// floats, so health 77 appears as 77.0f.
TEST_F(SaveFiles, RecordLayoutIsByteExact) {
    const auto b = encodeSaveFile(world().players, 17, 2);
    ASSERT_EQ(b.size(), kSaveFileSize);
    const Player& p = world().players[0];
    EXPECT_EQ(i32At(b, 0), 0);
    EXPECT_EQ(i32At(b, 4), 1);
    EXPECT_EQ(i32At(b, 8), 27); // the shooter's picture set
    EXPECT_EQ(i32At(b, 12), p.power);
    EXPECT_EQ(f32At(b, 16), p.speed);
    EXPECT_EQ(f32At(b, 20), 35.0f);
    EXPECT_EQ(f32At(b, 24), p.healthMax);
    EXPECT_EQ(i32At(b, 28), p.level);
    EXPECT_EQ(f32At(b, 32), 77.0f);
    EXPECT_EQ(i32At(b, 36), ClassShooter);
    EXPECT_EQ(f32At(b, 40), p.shockMax);
    EXPECT_EQ(i32At(b, 56), p.experience);
    EXPECT_EQ(i32At(b, 60), p.nextLevelAt);
    EXPECT_EQ(i32At(b, 64), p.rangeMax);
    EXPECT_EQ(i32At(b, 80), p.bombs);
    EXPECT_EQ(f32At(b, 96), p.shieldDrain);
    // The nine key bytes sit at 100 to 108; lives follow at 112.
    EXPECT_EQ(0, std::memcmp(b.data() + 100, p.keys.key.data(), 9));
    EXPECT_EQ(i32At(b, 112), 9);
    EXPECT_EQ(i32At(b, 116), p.startX);
    EXPECT_EQ(i32At(b, 120), p.startY);
    EXPECT_EQ(i32At(b, 124), 1);
    EXPECT_EQ(i32At(b, 128), 400);
    EXPECT_EQ(i32At(b, 132), 1); // player 2's tag
    EXPECT_EQ(i32At(b, 132 + 36), ClassArmour);
    EXPECT_EQ(i32At(b, 264), 17);
    EXPECT_EQ(i32At(b, 268), 2);
}

// Only one player is counted, yet both records are restored and compared through encodeSaveRecord,
// so every field the file holds must come back byte for byte.
TEST_F(SaveFiles, RoundTripRestoresEverySavedField) {
    const auto b = encodeSaveFile(world().players, 12, 1);
    std::array<Player, kPlayerCount> base{};
    const auto game = decodeSaveFile(b, ModeCampaign, base);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->levelIndex, 12);
    EXPECT_EQ(game->playerCount, 1);
    for (int i = 0; i < 2; ++i) {
        const Player& a = world().players[static_cast<std::size_t>(i)];
        const Player& r = game->players[static_cast<std::size_t>(i)];
        EXPECT_EQ(encodeSaveRecord(r), encodeSaveRecord(a)) << "player " << i;
        EXPECT_EQ(r.health, a.health);
        EXPECT_EQ(r.resistance, a.resistance);
        EXPECT_EQ(r.keys, a.keys);
    }
}

TEST_F(SaveFiles, BrokenFilesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        // Cases that test the random-level limit or a missing game mode override this.
        std::int32_t mode = ModeCampaign;
    };
    const Case cases[] = {
        {"one byte short", [](auto& b) { b.pop_back(); }},
        {"one byte long", [](auto& b) { b.push_back(0); }},
        {"empty", [](auto& b) { b.clear(); }},
        {"player 1 tagged as player 2", [](auto& b) { put32(b, 0, 1); }},
        {"alive not a flag", [](auto& b) { put32(b, 4, 2); }},
        {"class out of range", [](auto& b) { put32(b, 36, 3); }},
        {"picture set of another class", [](auto& b) { put32(b, 8, 0); }},
        {"picture set past the sheets", [](auto& b) { put32(b, 8, 200); }},
        {"speed not a number",
         [](auto& b) { putF(b, 16, std::numeric_limits<float>::quiet_NaN()); }},
        {"speed infinite", [](auto& b) { putF(b, 16, std::numeric_limits<float>::infinity()); }},
        {"health maximum zero", [](auto& b) { putF(b, 24, 0.0f); }},
        {"health beyond an integer", [](auto& b) { putF(b, 32, 3.0e9f); }},
        {"resistance negative", [](auto& b) { putF(b, 20, -1.0f); }},
        {"level zero", [](auto& b) { put32(b, 28, 0); }},
        {"level past a byte", [](auto& b) { put32(b, 28, 256); }},
        {"range past a byte", [](auto& b) { put32(b, 68, 300); }},
        {"lives negative", [](auto& b) { put32(b, 112, static_cast<std::uint32_t>(-1)); }},
        {"start outside the field", [](auto& b) { put32(b, 116, 480); }},
        {"bombs past the bomb queue", [](auto& b) { put32(b, 80, 16); }},
        {"bomb cap past the bomb queue", [](auto& b) { put32(b, 76, 16); }},
        {"experience past the cap", [](auto& b) { put32(b, 56, 700001); }},
        {"boost timer below -1", [](auto& b) { put32(b, 128, static_cast<std::uint32_t>(-2)); }},
        {"no speed", [](auto& b) { putF(b, 16, 0.0f); }},
        {"player 2 broken", [](auto& b) { put32(b, 132 + 36, 7); }},
        {"level past the campaign", [](auto& b) { put32(b, 264, 44); }},
        {"negative level", [](auto& b) { put32(b, 264, static_cast<std::uint32_t>(-1)); }},
        {"level past the random levels", [](auto& b) { put32(b, 264, 100); }, ModeRandom},
        {"no players", [](auto& b) { put32(b, 268, 0); }},
        {"three players", [](auto& b) { put32(b, 268, 3); }},
        {"no game mode", [](auto&) {}, ModeMenu},
    };
    // Level 43 with two players is checked to load first, so each refusal below comes from its
    // spoil alone; with 44 refused, 43 is the last campaign level accepted.
    const auto good = encodeSaveFile(world().players, 43, 2);
    ASSERT_TRUE(decodeSaveFile(good, ModeCampaign, world().players));
    {
        // Level 99 is accepted in random mode while 100 is refused below.
        auto random = encodeSaveFile(world().players, 99, 1);
        EXPECT_TRUE(decodeSaveFile(random, ModeRandom, world().players)) << "last random level";
    }
    for (const Case& c : cases) {
        auto b = good;
        c.spoil(b);
        std::string error;
        // A refusal must also fill in the error text, not only return nothing.
        EXPECT_FALSE(decodeSaveFile(b, c.mode, world().players, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // States the game reaches on its own, which earlier checks refused.
    const Case reached[] = {
        {"speed bonus run out", [](auto& b) { put32(b, 128, static_cast<std::uint32_t>(-1)); }},
        {"experience cap reached",
         [](auto& b) {
             // Experience exactly at 700000 with the next-level mark at 0 is accepted, while
             // 700001 is refused above.
             put32(b, 56, 700000);
             put32(b, 60, 0);
         }},
        {"shield run out", [](auto& b) { putF(b, 88, -1.0f); }},
        {"player 2 out",
         [](auto& b) {
             // Player 2 marked not alive with negative health must still load.
             put32(b, 132 + 4, 0);
             putF(b, 132 + 32, -70.0f);
         }},
        {"fifteen bombs",
         [](auto& b) {
             // A cap and count of 15 bombs are accepted; 16 in either field is refused above.
             put32(b, 76, 15);
             put32(b, 80, 15);
         }},
    };
    for (const Case& c : reached) {
        auto b = good;
        c.spoil(b);
        std::string error;
        // The error text is printed so a wrong refusal shows its reason.
        EXPECT_TRUE(decodeSaveFile(b, c.mode, world().players, &error)) << c.what << ": " << error;
    }
}

// In random mode the save goes to random.sav only, and the temporary file is gone once saveGame
// returns.
TEST_F(SaveFiles, SaveAndLoadThroughTheWorld) {
    GameFolder folder;
    world().gameMode = ModeRandom;
    world().levelIndex = 23;
    world().playerCount = 2;
    ASSERT_TRUE(saveGame(folder.path()));
    EXPECT_TRUE(folder.exists("random.sav"));
    EXPECT_FALSE(folder.exists("campaign.sav"));
    EXPECT_FALSE(folder.exists("random.sav.tmp"));
    const Player saved = world().players[0];

    // Experience is changed so the load has to restore it; the paralysis, shield and charge values
    // are set so the test can see loading clears them.
    world().players[0].experience = 5;
    // What the game played before leaves in the players is not carried into the loaded one.
    world().players[0].paralysed = 1;
    world().players[0].paralysis = 900;
    world().players[1].shieldOn = 1;
    world().players[1].charge = 12.5f;
    world().levelIndex = 0;
    world().playerCount = 1;
    ASSERT_EQ(loadSavedGame(folder.path()), LoadResult::Loaded);
    EXPECT_EQ(world().levelIndex, 23);
    EXPECT_EQ(world().playerCount, 2);
    EXPECT_EQ(world().players[0].experience, saved.experience);
    EXPECT_EQ(world().players[0].paralysed, 0);
    EXPECT_EQ(world().players[0].paralysis, 0);
    EXPECT_EQ(world().players[1].shieldOn, 0);
    EXPECT_EQ(world().players[1].charge, 0.0f);

    // A campaign has no file yet; a duel neither saves nor loads; a longer file is refused.
    world().gameMode = ModeCampaign;
    // Missing rather than Refused when campaign.sav does not exist.
    EXPECT_EQ(loadSavedGame(folder.path()), LoadResult::Missing);
    // A file one byte longer than a save is Refused.
    folder.write("campaign.sav", std::string(kSaveFileSize + 1, '\0'));
    EXPECT_EQ(loadSavedGame(folder.path()), LoadResult::Refused);
    // In a duel, saving fails and loading reports NotInDuel without touching the level index.
    world().duelMode = 1;
    world().gameMode = ModeRandom;
    EXPECT_FALSE(saveGame(folder.path()));
    EXPECT_EQ(loadSavedGame(folder.path()), LoadResult::NotInDuel);
    EXPECT_EQ(world().levelIndex, 23);
    world().duelMode = 0;
    // Outside any game mode nothing is saved.
    world().gameMode = ModeMenu;
    EXPECT_FALSE(saveGame(folder.path()));
}

// Class 9 at offset 36 makes the file invalid; the world encoded before and after the failed load
// must match exactly.
TEST_F(SaveFiles, ABadFileChangesNothing) {
    GameFolder folder;
    world().gameMode = ModeCampaign;
    auto b = encodeSaveFile(world().players, 3, 1);
    put32(b, 36, 9);
    folder.write("campaign.sav", std::string(b.begin(), b.end()));
    const auto before = encodeSaveFile(world().players, world().levelIndex, world().playerCount);
    EXPECT_FALSE(loadGame(folder.path()));
    EXPECT_EQ(encodeSaveFile(world().players, world().levelIndex, world().playerCount), before);
}

// Two nine-byte keys make the 18-byte file: b[9] is player 2's first key and b[17] his closing
// zero.
TEST(ControlsFile, RoundTripAndSizes) {
    Controls c{};
    c[0].key = {0x26, 0x28, 0x25, 0x27, 0x65, 0x60, 0x62, 0x61, 0};
    c[1].key = {'W', 'Z', 'A', 'S', 'F', 'D', 0x20, 'G', 0};
    const auto b = encodeControls(c);
    ASSERT_EQ(b.size(), kControlsFileSize);
    EXPECT_EQ(b[0], 0x26);
    EXPECT_EQ(b[9], 'W');
    EXPECT_EQ(b[17], 0);
    const auto back = decodeControls(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c);

    // Empty, one key, one byte short and one byte long are all refused.
    for (std::size_t size : {0u, 9u, 17u, 19u}) {
        std::vector<std::uint8_t> wrong(size, 0x41);
        EXPECT_FALSE(decodeControls(wrong)) << size << " bytes";
    }
}

// A second write replaces the first completely and leaves no .tmp file behind.
TEST(AtomicWrite, ReplacesWholeFilesAndKeepsTheOldOneOnFailure) {
    GameFolder folder;
    const std::string path = folder.file("controls.dat");
    const std::vector<std::uint8_t> first(18, 1), second(18, 2);
    ASSERT_TRUE(writeFileAtomically(path, first));
    ASSERT_TRUE(writeFileAtomically(path, second));
    EXPECT_EQ(readSmallFile(path, 18), second);
    EXPECT_FALSE(folder.exists("controls.dat.tmp"));
    // A folder that does not exist: nothing written, no error thrown.
    EXPECT_FALSE(writeFileAtomically(folder.file("missing/controls.dat"), first));
    // Longer than allowed counts as unreadable.
    EXPECT_FALSE(readSmallFile(path, 17));
    // A file that does not exist reads as nothing.
    EXPECT_FALSE(readSmallFile(folder.file("none"), 18));
}

} // namespace
} // namespace petarda
