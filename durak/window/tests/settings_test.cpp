// The settings file: reading with defaults for missing keys and bad integers, writing
// atomically, and the card game's own keys.

#include "inifile.h"
#include "layout.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace durak {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("durak_ini_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return path_ / name;
    }

private:
    fs::path path_;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(IniFile, IntegersFallBackToTheDefault) {
    struct Case {
        const char* file;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"[Settings]\nASpeed=55\n", "ASpeed", 55},
        {"[settings]\r\naspeed = 55 \r\n", "ASpeed", 55},   // case and blanks do not matter
        {"[Settings]\nASpeed=\n", "ASpeed", -7},            // empty value
        {"[Settings]\nASpeed=12abc\n", "ASpeed", -7},       // trailing junk
        {"[Settings]\nASpeed=99999999999\n", "ASpeed", -7}, // does not fit
        {"[Settings]\nASpeed=-2147483648\n", "ASpeed", -2147483647 - 1},
        {"[Settings]\nASpeed=$FF\n", "ASpeed", 255},
        {"[Settings]\nASpeed=0x10\n", "ASpeed", 16},
        {"[Settings]\nASpeed=$FFFFFFFF\n", "ASpeed", -1},
        {"[Other]\nASpeed=5\n", "ASpeed", -7},             // other section
        {"ASpeed=5\n[Settings]\n", "ASpeed", -7},          // before any section
        {"[Settings]\nASpeed=5\nASpeed=6\n", "ASpeed", 5}, // the first of two wins
        {"[Settings]\n; ASpeed=5\n", "ASpeed", -7},        // comment
        {"", "ASpeed", -7},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const TIniFile ini(dir.write("t.ini", c.file));
        EXPECT_EQ(ini.ReadInteger("Settings", c.key, -7), c.expected) << c.file;
    }
}

TEST(IniFile, MissingFileReadsAsEmptyAndIsCreatedOnWrite) {
    TempDir dir;
    TIniFile ini(dir.path() / "durak.ini");
    EXPECT_EQ(ini.ReadString("Settings", "DTPath", "dtop.dll"), "dtop.dll");
    ini.WriteString("Settings", "DTPath", "dtop2.dll");
    ini.WriteInteger("Position", "Left", -20);
    ini.WriteInteger("settings", "dtpath", 0); // same key, other case: replaced
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_FALSE(fs::exists(dir.path() / "durak.ini.tmp"));
    const TIniFile back(dir.path() / "durak.ini");
    EXPECT_EQ(back.ReadString("Settings", "DTPath", ""), "0");
    EXPECT_EQ(back.ReadInteger("Position", "Left", 0), -20);
}

TEST(IniFile, WritingKeepsUnknownKeysAndCannotBreakLines) {
    TempDir dir;
    const fs::path p = dir.write("durak.ini", "[Extra]\nMine=1\n[Settings]\nRubaha=2\n");
    TIniFile ini(p);
    ini.WriteString("Settings", "ColodaPath", "evil\n[Position]\nLeft=5");
    ASSERT_TRUE(ini.UpdateFile());
    const TIniFile back(p);
    EXPECT_EQ(back.ReadInteger("Extra", "Mine", 0), 1);
    EXPECT_EQ(back.ReadInteger("Settings", "Rubaha", 0), 2);
    EXPECT_FALSE(back.ValueExists("Position", "Left"));
}

TEST(IniFile, FailedWriteLeavesTheOldFile) {
    TempDir dir;
    const fs::path p = dir.write("durak.ini", "[Settings]\nRubaha=3\n");
    // A file the player made read-only is left as it is, even for root, and the write
    // reports why.
    fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TIniFile ini(p);
    ini.WriteInteger("Settings", "Rubaha", 4);
    std::string error;
    EXPECT_FALSE(ini.UpdateFile(&error));
    EXPECT_NE(error.find("write-protected"), std::string::npos) << error;
    EXPECT_EQ(slurp(p), "[Settings]\nRubaha=3\n");

    TIniFile nowhere(dir.path() / "no" / "such" / "durak.ini");
    nowhere.WriteInteger("Settings", "Rubaha", 4);
    EXPECT_FALSE(nowhere.UpdateFile());
}

TEST(Settings, DefaultsAndOutOfRangeValues) {
    TempDir dir;
    const Settings d = ReadSettings(TIniFile(dir.path() / "none.ini"));
    EXPECT_EQ(d.Rubaha, 1);
    EXPECT_EQ(d.ASpeed, 40);
    EXPECT_EQ(d.SColor, 32768);
    EXPECT_EQ(d.Color, 32768);
    EXPECT_EQ(d.HotColor, 65535);
    EXPECT_EQ(d.DTPath, "dtop.dll");
    EXPECT_EQ(d.ColodaPath, "c36.dll");
    EXPECT_EQ(d.Language, 1);
    EXPECT_EQ(d.Left, 100);
    EXPECT_EQ(d.Top, 50);
    EXPECT_EQ(d.Width, 600);
    EXPECT_EQ(d.Height, 450);

    const Settings s = ReadSettings(TIniFile(
        dir.write("durak.ini", "[Settings]\nLanguage=7\nRubaha=9\nDeskTop=12\nVidSort=5\nASpeed=0\n"
                               "Arul=255\nRBright=40\n[Position]\nState=9\n")));
    EXPECT_EQ(s.Language, 1);
    EXPECT_EQ(s.Rubaha, 1);   // there is no ninth back
    EXPECT_EQ(s.DeskTop, 12); // kept: it chooses no background
    EXPECT_EQ(s.VidSort, 5);  // kept: the settings dialog shows it as "by rank"
    EXPECT_EQ(s.ASpeed, 10);  // a zero step would never move a card
    EXPECT_EQ(s.Arul, 255);   // every bit of the set is kept
    EXPECT_EQ(s.RBright, 10);
    EXPECT_EQ(s.State, 0);
}

// Every key of the settings file at an odd value, read and written back: what has a meaning
// comes back as it was; only what cannot be used comes back changed, as said.
TEST(Settings, EveryKeyAtOddValuesIsReadAndWrittenBack) {
    struct Case {
        const char* key;
        const char* stored;
        const char* written;
    };
    const Case cases[] = {
        {"MyWords", "-1", "-1"},
        {"MyWords", "16777216", "16777216"},
        {"DeskTop", "12", "12"},
        {"DeskTop", "255", "255"},
        {"DeskTop", "300", "44"}, // a byte, as it is kept
        {"Rubaha", "0", "1"},     // no such back
        {"Rubaha", "5", "5"},
        {"Rubaha", "6", "1"},
        {"VidSort", "5", "5"},
        {"VidSort", "-3", "-3"},
        {"ASpeed", "5", "5"},
        {"ASpeed", "250", "250"},
        {"ASpeed", "0", "10"},
        {"ASpeed", "-40", "10"},
        {"ASpeed", "2147483647", "100000"},
        {"RBright", "-11", "-10"},
        {"RBright", "7", "7"},
        {"FColor", "-2147483648", "-2147483648"},
        {"SColor", "$FFFFFF", "16777215"},
        {"Color", "1", "1"},
        {"Arul", "255", "255"},
        {"Arul", "65535", "65535"},
        {"Arul", "32776", "32776"}, // bit 15 and sound
        {"Arul", "65552", "16"},    // beyond the sixteen bits of the set
        {"HotColor", "-5", "-5"},
        {"Language", "2", "2"},
        {"Language", "0", "1"},
        {"Language", "7", "1"},
        {"FitWindow", "0", "0"},
        {"FitWindow", "3", "1"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        const fs::path in =
            dir.write("in.ini", std::string("[Settings]\n") + c.key + "=" + c.stored + "\n");
        const Settings s = ReadSettings(TIniFile(in));
        TIniFile out(dir.path() / "out.ini");
        WriteSettings(out, s);
        ASSERT_TRUE(out.UpdateFile());
        const TIniFile back(dir.path() / "out.ini");
        EXPECT_EQ(back.ReadString("Settings", c.key, "missing"), c.written);
        // Read once more, the written value stays as it is.
        const Settings again = ReadSettings(back);
        TIniFile out2(dir.path() / "out2.ini");
        WriteSettings(out2, again);
        ASSERT_TRUE(out2.UpdateFile());
        EXPECT_EQ(TIniFile(dir.path() / "out2.ini").ReadString("Settings", c.key, "missing"),
                  c.written);
        fs::remove(dir.path() / "out.ini");
        fs::remove(dir.path() / "out2.ini");
    }
}

TEST(IniFile, HostileFilesReadAsMissingOrInRange) {
    TempDir dir;
    // Not a regular file, or larger than any settings file: read as missing, without
    // blocking on a FIFO that has no writer.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.ini").c_str(), 0644), 0);
    fs::create_directory(dir.path() / "folder.ini");
    fs::create_symlink("/dev/zero", dir.path() / "zero.ini");
    const std::string big = "[Position]\nWidth=700\n" + std::string(kMaxIniFileSize, ';');
    for (const fs::path& p : {dir.path() / "fifo.ini", dir.path() / "folder.ini",
                              dir.path() / "zero.ini", dir.write("big.ini", big)}) {
        SCOPED_TRACE(p);
        const TIniFile ini(p);
        EXPECT_TRUE(ini.Text().empty());
        EXPECT_EQ(ReadSettings(ini).Width, 600);
    }

    // Many keys: every one is found, the first of equal keys wins.
    std::string many = "[Settings]\n";
    for (int i = 0; i < 5000; ++i) many += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    many += "k4999=7\n";
    ASSERT_LE(many.size(), kMaxIniFileSize);
    const TIniFile ini(dir.write("many.ini", many));
    EXPECT_EQ(ini.ReadInteger("settings", "k0", -1), 0);
    EXPECT_EQ(ini.ReadInteger("SETTINGS", "k4999", -1), 4999);
}

TEST(Settings, WindowBoundsAreKeptToWhatAScreenCanShow) {
    TempDir dir;
    struct Case {
        const char* position;
        int left, top, width, height;
    } const cases[] = {
        {"Left=2147483647\nTop=-2147483648\nWidth=100000\nHeight=100000", kMaxWindowPlace,
         -kMaxWindowPlace, kMaxWindowWidth, kMaxWindowHeight},
        {"Left=-40000\nTop=40000\nWidth=0\nHeight=-5", -kMaxWindowPlace, kMaxWindowPlace,
         kMinWindowWidth, kMinWindowHeight},
        {"Left=-20\nTop=3000\nWidth=1920\nHeight=1080", -20, 3000, 1920, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const Settings s = ReadSettings(
            TIniFile(dir.write("durak.ini", std::string("[Position]\n") + c.position + "\n")));
        EXPECT_EQ(s.Left, c.left);
        EXPECT_EQ(s.Top, c.top);
        EXPECT_EQ(s.Width, c.width);
        EXPECT_EQ(s.Height, c.height);
    }
}

TEST(IniFile, ALinkIsWrittenWhereItPoints) {
    TempDir dir;
    const fs::path target = dir.write("kept.ini", "[Settings]\nRubaha=3\n");
    fs::create_symlink("kept.ini", dir.path() / "durak.ini");
    TIniFile ini(dir.path() / "durak.ini");
    EXPECT_EQ(ini.ReadInteger("Settings", "Rubaha", 0), 3);
    ini.WriteInteger("Settings", "Rubaha", 5);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_TRUE(fs::is_symlink(dir.path() / "durak.ini"));
    EXPECT_EQ(TIniFile(target).ReadInteger("Settings", "Rubaha", 0), 5);
}

TEST(Settings, MaximizedWindowKeepsTheEarlierNormalBounds) {
    TempDir dir;
    const fs::path p =
        dir.write("durak.ini", "[Position]\nLeft=11\nTop=12\nWidth=700\nHeight=500\nState=0\n");
    Settings s = ReadSettings(TIniFile(p));
    s.State = 2;
    s.Left = 0;
    s.Width = 1024;
    s.Language = 2;
    TIniFile ini(p);
    WriteSettings(ini, s);
    ASSERT_TRUE(ini.UpdateFile());
    const Settings back = ReadSettings(TIniFile(p));
    EXPECT_EQ(back.State, 2);
    EXPECT_EQ(back.Left, 11);
    EXPECT_EQ(back.Width, 700);
    EXPECT_EQ(back.Language, 2);
}

TEST(Settings, TheFitChoiceIsAKeyOfItsOwnThatRoundTrips) {
    TempDir dir;
    EXPECT_TRUE(ReadSettings(TIniFile(dir.path() / "none.ini")).FitWindow); // the default
    struct Case {
        const char* text;
        bool fit;
    };
    for (const Case& c : {Case{"FitWindow=0", false}, Case{"FitWindow=1", true},
                          Case{"FitWindow=7", true}, Case{"FitWindow=x", true}}) {
        const fs::path p = dir.write("durak.ini", std::string("[Settings]\n") + c.text + "\n");
        Settings s = ReadSettings(TIniFile(p));
        EXPECT_EQ(s.FitWindow, c.fit) << c.text;
        // What the program writes it reads back, and the old keys are untouched by it.
        s.FitWindow = !s.FitWindow;
        TIniFile ini(p);
        WriteSettings(ini, s);
        ASSERT_TRUE(ini.UpdateFile());
        const Settings back = ReadSettings(TIniFile(p));
        EXPECT_EQ(back.FitWindow, !c.fit) << c.text;
        EXPECT_EQ(back.Language, s.Language);
        EXPECT_EQ(back.Arul, s.Arul);
    }
}

TEST(Layout, ColumnsAndHandsForSeveralTableSizes) {
    struct Case {
        int w, h, cardW, cardH;
        int firstCol, lastCol, colodaX, myY;
    };
    const Case cases[] = {
        // The design size: the spacing hits its floor of 10.
        {560, 405, 59, 80, 25, 370, 560 - 93, 405 - 102},
        // A wide table: a := 1200 - 64 = 1136, d := 189 - 59 = 130.
        {1600, 900, 59, 80, 145, 5 * 189 + 145, 1600 - 266, 900 - 102},
        // Larger cards, odd sizes: a := round(600.75) - 76 = 525, d := 87 - 71 = 16.
        {801, 611, 71, 96, 31, 31 + 5 * 87, 801 - 133, 611 - 118},
    };
    for (const Case& c : cases) {
        const TableLayout L = ComputeLayout(c.w, c.h, c.cardW, c.cardH);
        EXPECT_EQ(L.SlotPos[1].X, c.firstCol) << c.w;
        EXPECT_EQ(L.SlotPos[6].X, c.lastCol) << c.w;
        EXPECT_EQ(L.SlotPos[7].X, c.firstCol - 10) << c.w;
        EXPECT_EQ(L.SlotPos[1].Y - L.SlotPos[7].Y, 20) << c.w;
        EXPECT_EQ(L.SlotPos[1].Y, (c.h - c.cardH) / 2 + 10) << c.w;
        EXPECT_EQ(L.ColodaX, c.colodaX) << c.w;
        EXPECT_EQ(L.ColodaY, (c.h - c.cardH) / 2) << c.w;
        EXPECT_EQ(L.MyY, c.myY) << c.w;
        EXPECT_EQ(L.HandSpan, c.w - 44) << c.w;
        EXPECT_EQ(L.HerY, 20);
    }
    const TableLayout design = ComputeLayout(560, 405, 59, 80);
    const int xs[] = {25, 94, 163, 232, 301, 370};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(design.SlotPos[static_cast<std::size_t>(i + 1)].X, xs[i]);
}

TEST(Layout, SpreadingHands) {
    EXPECT_TRUE(SpreadLefts(20, 516, 59, 1, {}).empty());
    EXPECT_EQ(SpreadLefts(20, 516, 59, 1, {3}), std::vector<int>{20});
    // Unsorted: the whole span is used; the step is capped at a card and 50 pixels.
    EXPECT_EQ(SpreadLefts(20, 516, 59, 0, {1, 1, 2, 2, 3, 4}),
              (std::vector<int>{20, 111, 202, 293, 384, 475}));
    EXPECT_EQ(SpreadLefts(20, 516, 59, 0, {1, 1, 2}), (std::vector<int>{20, 129, 238}));
    // Twenty cards by suit with all four suits: three gaps, and the last card still fits.
    std::vector<int> suits;
    for (int s = 1; s <= 4; ++s)
        for (int k = 0; k < 5; ++k) suits.push_back(s);
    const std::vector<int> lefts = SpreadLefts(20, 516, 59, 1, suits);
    const int f = (516 - 59) / 22;
    EXPECT_EQ(lefts[4] - lefts[0], 4 * f);
    EXPECT_EQ(lefts[5] - lefts[4], 2 * f);
    EXPECT_EQ(lefts.back(), 20 + 19 * f + 3 * f);
    EXPECT_LE(lefts.back() + 59, 20 + 516);
}

} // namespace
} // namespace durak
