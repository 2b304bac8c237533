// The game's two languages: which one the system asks for, and the English screens drawn with
// the game's own font, each text within its place.
#include "app.h"
#include "bmp.h"
#include "fixture.h"
#include "text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace petarda {
namespace {

using namespace testing;

TEST(Language, ChosenByTheSystemAndByName) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        Language expected;
    };
    const Language ru = Language::Russian, en = Language::English;
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, en},
        {nullptr, nullptr, nullptr, "ru_RU.UTF-8", ru},
        {nullptr, nullptr, nullptr, "ru", ru},
        {nullptr, nullptr, nullptr, "ru_UA.KOI8-U", ru},
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", en},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", en},
        {nullptr, nullptr, nullptr, "C.UTF-8", en},
        {nullptr, nullptr, nullptr, "rust", en}, // not a Russian locale, only like one
        {nullptr, nullptr, "ru_RU.UTF-8", "en_US.UTF-8", ru},
        {nullptr, nullptr, "en_US.UTF-8", "ru_RU.UTF-8", en},
        {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", en},
        {nullptr, "", "", "ru_RU.UTF-8", ru}, // set but empty counts as not set
        {"ru", nullptr, nullptr, "en_US.UTF-8", ru},
        {"en", nullptr, nullptr, "ru_RU.UTF-8", en},
        {"de:ru:en", nullptr, nullptr, "de_DE.UTF-8", ru}, // the first one the game speaks
        {"de:fr", nullptr, nullptr, "ru_RU.UTF-8", ru},    // none: the locale decides
        {"ru", nullptr, nullptr, "C", en},                 // a plain C locale ignores LANGUAGE
        {"ru", "POSIX", nullptr, "ru_RU.UTF-8", en},
        {"", nullptr, nullptr, "ru_RU.UTF-8", ru},
    };
    for (const Case& c : cases) {
        auto shown = [](const char* v) { return v ? std::string("\"") + v + "\"" : "unset"; };
        EXPECT_EQ(systemLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LANGUAGE " << shown(c.language) << ", LC_ALL " << shown(c.lcAll) << ", LC_MESSAGES "
            << shown(c.lcMessages) << ", LANG " << shown(c.lang);
    }
    EXPECT_EQ(languageNamed("ru"), ru);
    EXPECT_EQ(languageNamed("en"), en);
    for (const char* other : {"", "RU", "de", "english", "ru_RU"})
        EXPECT_EQ(languageNamed(other), std::nullopt) << other;
}

// The Russian texts stay as they are whatever language was shown before.
TEST(Language, RussianTextsAreTheGamesOwn) {
    setLanguage(Language::English);
    EXPECT_EQ(text(Text::PauseTitle), "P A U S E");
    EXPECT_EQ(text(Text::PauseTitle, Language::Russian), toCp1251("П А У З А"));
    setLanguage(Language::Russian);
    EXPECT_EQ(text(Text::PauseTitle), toCp1251("П А У З А"));
    EXPECT_EQ(timeText(125), toCp1251("ВРЕМЯ 2 : 05\n"));
    EXPECT_EQ(notWrittenLine("/a/controls.dat"), toCp1251("Не удалось записать controls.dat"));
}

class English : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        setLanguage(Language::English);
        app.start(3);
    }
    void TearDown() override {
        setLanguage(Language::Russian);
        resetWorld();
    }
    static int width(const std::string& s) { return kGlyphWidth * static_cast<int>(s.size()); }
    static std::string formatted(Text id, int value) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, text(id).c_str(), value);
        return buffer;
    }

    GameFolder folder;
    HeadlessDisplay display;
    HeadlessAudio audio;
    ManualClock clock;
    App app{display, audio, clock, folder.path(), folder.path()};
};

// Every English text is drawn from glyphs the game's font sheet has: no blank cells.
TEST_F(English, EveryTextUsesGlyphsOfTheFont) {
    const auto font = loadBmp(std::string(PETARDA_TEST_RUN_DIR) + "/BMP/TEXT256.BMP");
    ASSERT_TRUE(font);
    auto hasGlyph = [&](unsigned char c) {
        const int g = c - 32;
        const int gx = kGlyphWidth * (g % 40), gy = kGlyphHeight * (g / 40);
        for (int y = gy; y < gy + kGlyphHeight; ++y)
            for (int x = gx; x < gx + kGlyphWidth; ++x)
                if (font->pixel(x, y) != kColourKey) return true;
        return false;
    };
    for (std::size_t i = 0; i < kTextCount; ++i) {
        const std::string& s = text(static_cast<Text>(i));
        EXPECT_FALSE(s.empty()) << "text " << i;
        // A format's line feed ends the drawn text; before it every character has a glyph.
        for (std::size_t k = 0; k < s.size() && s[k] != '\n'; ++k) {
            const auto c = static_cast<unsigned char>(s[k]);
            EXPECT_TRUE(c == ' ' || (c > 32 && hasGlyph(c)))
                << "text " << i << " \"" << s << "\", character " << int(c);
            EXPECT_LT(c, 128) << "text " << i << " is not plain English";
        }
    }
}

// Each line stays in its place: the pause on the field, the end screens on the screen, the
// panel's labels before their bars, the menu's captions inside their buttons.
TEST_F(English, EveryTextFitsItsPlace) {
    auto fits = [&](const ScreenLine& line, int right) {
        const int left = lineLeft(line), end = left + width(text(line.text));
        EXPECT_GE(left, 0) << text(line.text);
        EXPECT_LE(end, right) << text(line.text);
    };
    for (const ScreenLine& line : kPauseLines) fits(line, 480);
    for (const ScreenLine& line : kWonLines) fits(line, kScreenWidth);
    for (const ScreenLine& line : kDuelLines) fits(line, kScreenWidth);
    EXPECT_LE(4 + width(text(Text::VersionLine)), kScreenWidth);

    // The panel: labels at x 483 end before the bars at 560 with three-figure values (five
    // for experience, or three thousands); the texts at 544 and 488 end at the screen's edge.
    for (Text label : {Text::HealthLine, Text::ShieldLine, Text::ShockLine, Text::PowerLine})
        EXPECT_LE(483 + width(formatted(label, 999)) - kGlyphWidth, 560) << text(label);
    EXPECT_LE(483 + width(formatted(Text::ExperienceLine, 99999)) - kGlyphWidth, 560);
    EXPECT_LE(483 + width(formatted(Text::ExperienceThousands, 999)) - kGlyphWidth, 560);
    for (Text id : {Text::ClassMiner, Text::ClassArmoured, Text::ClassShooter})
        EXPECT_LE(544 + width(text(id)), kScreenWidth) << text(id);
    for (Text id : {Text::LevelLine, Text::LivesLine})
        EXPECT_LE(544 + width(formatted(id, 99)) - kGlyphWidth, kScreenWidth) << text(id);
    EXPECT_LE(488 + width(timeText(99 * 60 + 59)) - kGlyphWidth, kScreenWidth);
    EXPECT_LE(488 + width(formatted(Text::DuelLine, 20)), kScreenWidth);
    char score[64];
    std::snprintf(score, sizeof score, text(Text::ScoreLine).c_str(), 20, 20);
    EXPECT_LE(488 + width(score), kScreenWidth);
    EXPECT_LE(8 + width(volumeText(text(Text::MusicName), -9950)), kScreenWidth);

    // The menu in every state its cycling buttons reach.
    MenuDialog& menu = app.menu;
    menu.open();
    auto captionsFit = [&](const char* state) {
        std::vector<int> ids = {
            MenuDialog::IdNewGame,  MenuDialog::IdExit,         MenuDialog::IdLevels,
            MenuDialog::IdPlayers,  MenuDialog::IdClass1,       MenuDialog::IdClass2,
            MenuDialog::IdStart,    MenuDialog::IdPreset1,      MenuDialog::IdPreset2,
            MenuDialog::IdDuelWins, MenuDialog::IdLoadControls, MenuDialog::IdSaveControls,
            MenuDialog::IdLoadGame, MenuDialog::IdMusic};
        for (int i = 0; i < 8; ++i) {
            ids.push_back(MenuDialog::IdKeys1 + i);
            ids.push_back(MenuDialog::IdKeys2 + i);
        }
        for (int id : ids)
            if (const MenuDialog::Control* c = menu.control(id)) {
                // inside the button's frame and its raised edges
                EXPECT_LE(width(c->caption), c->rect.width() - 6)
                    << state << ": \"" << c->caption << "\"";
            }
    };
    for (int id :
         {MenuDialog::IdLevels, MenuDialog::IdStart, MenuDialog::IdPlayers, MenuDialog::IdClass1,
          MenuDialog::IdClass2, MenuDialog::IdPreset1, MenuDialog::IdDuelWins, MenuDialog::IdMusic})
        for (int turn = 0; turn < 4; ++turn) {
            captionsFit("cycling");
            if (menu.control(id)) menu.command(id);
        }
    // The longest key name on the widest label.
    world().playerControls[0].key[KeyDetonate] = vk::numpad(0);
    menu.command(MenuDialog::IdLevels);
    captionsFit("key names");
    for (Text message : {Text::NoLoadAfterDuel, Text::NoSavedGame, Text::SavedGameDamaged})
        EXPECT_LE(width(text(message)), MenuDialog::kMessageBand.width()) << text(message);
    EXPECT_LE(width(notWrittenLine("/home/someone/.local/share/petarda/controls.dat")),
              MenuDialog::kMessageBand.width());
}

// Through the shell: the English title line, pause and the menu's buttons on the screen.
TEST_F(English, TheShellDrawsTheEnglishTexts) {
    auto glyphAt = [&](int x, int y) { return display.last.pixel(x + 1, y); };
    app.step();
    EXPECT_EQ(glyphAt(4, 450), glyphColour('M' - 32)); // "MINER 2000 ..."
    display.pushKey(vk::Space, true);
    display.pushKey(vk::Space, false);
    app.step();
    ASSERT_TRUE(app.menu.isOpen());
    EXPECT_EQ(app.menu.control(MenuDialog::IdNewGame)->caption, "New game");
    EXPECT_EQ(app.menu.control(MenuDialog::IdKeys1)->caption, "Up: UP");
    app.menu.command(MenuDialog::IdNewGame);
    ASSERT_EQ(world().gameMode, ModeCampaign);
    app.step();
    EXPECT_EQ(glyphAt(488, 48), glyphColour('L' - 32)); // "LEVEL 1"
    app.togglePause(true);
    app.step();
    const ScreenLine& title = kPauseLines[0];
    EXPECT_EQ(glyphAt(lineLeft(title), title.y), glyphColour('P' - 32));
}

} // namespace
} // namespace petarda
