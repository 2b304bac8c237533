// Checks of the translators' text tables: what the program will load from the language
// library must be there, fit the program's buffers and be in the right language.

#include "texttable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace durak::texts {
namespace {

constexpr unsigned kEnglishOffset = 300;
constexpr unsigned kLastId = 206;
constexpr std::size_t kBufferLimit = 49; // a 50-character buffer keeps 49

const TextTable& table(const char* file) {
    static std::map<std::string, TextTable> cache;
    auto it = cache.find(file);
    if (it == cache.end()) {
        const auto contents = readWholeFile(std::string(DURAK_TEXTS_DIR) + "/" + file);
        TextTable t;
        if (!contents)
            t.problems.push_back(std::string("cannot read ") + file);
        else
            t = parseTextTable(*contents);
        it = cache.emplace(file, std::move(t)).first;
    }
    return it->second;
}

const TextTable& russian() {
    return table("ru.tsv");
}
const TextTable& english() {
    return table("en.tsv");
}

std::string text(const TextTable& t, unsigned id) {
    const auto it = t.texts.find(id);
    return it == t.texts.end() ? std::string() : it->second;
}

bool isCyrillic(char32_t c) {
    return c >= 0x0400 && c <= 0x04FF;
}
bool isLatinLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

struct Language {
    const char* name;
    const TextTable& (*get)();
    unsigned base;
};
const Language kLanguages[] = {{"Russian", russian, 0}, {"English", english, kEnglishOffset}};

TEST(TextTableParser, ReadsEscapesCommentsAndLineEndsLikeThePacker) {
    const TextTable t =
        parseTextTable("# note\n\n1\tone\r\n2\ta\\tb\\nc\\\\d\n3\t\n# 4\tnot a text\n");
    EXPECT_TRUE(t.problems.empty());
    ASSERT_EQ(t.texts.size(), 3u);
    EXPECT_EQ(t.texts.at(1), "one");
    EXPECT_EQ(t.texts.at(2), "a\tb\nc\\d");
    EXPECT_EQ(t.texts.at(3), "");
}

TEST(TextTableParser, ReportsEveryMalformedLine) {
    const struct {
        const char* input;
        const char* why;
    } cases[] = {
        {"5\tfive\n5\tagain\n", "duplicate id"},
        {"x1\ttext\n", "id not a number"},
        {"12 text\n", "no tab"},
        {"\ttext\n", "empty id"},
        {"7\tbad \\q escape\n", "unknown escape"},
        {"70000\ttext\n", "id out of range"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseTextTable(c.input).problems.size(), 1u) << c.why;
    }
}

TEST(TextTableParser, RefusesMalformedUtf8AndCountsUtf16Units) {
    EXPECT_EQ(utf16Length("Дурак"), 5u);
    EXPECT_EQ(utf16Length("a\xF0\x9F\x82\xA1"), 3u); // a card symbol needs a surrogate pair
    EXPECT_FALSE(utf16Length("\xC0\xAF"));           // overlong
    EXPECT_FALSE(utf16Length("\xD0"));               // cut short
    EXPECT_FALSE(utf16Length("\xED\xA0\x80"));       // a surrogate
}

TEST(LanguageTables, ReadCleanlyAsUtf8) {
    for (const auto& lang : kLanguages) {
        const TextTable& t = lang.get();
        EXPECT_TRUE(t.problems.empty()) << lang.name << ": " << t.problems.front();
        for (const auto& [id, s] : t.texts) {
            EXPECT_TRUE(codePoints(s)) << lang.name << " id " << id << " is not valid UTF-8";
        }
    }
}

TEST(LanguageTables, HoldEveryIdOnceWithEnglishExactly300FurtherOn) {
    for (const auto& lang : kLanguages) {
        std::vector<unsigned> ids;
        for (const auto& entry : lang.get().texts) ids.push_back(entry.first);
        std::vector<unsigned> expected;
        for (unsigned id = 1; id <= kLastId; ++id) expected.push_back(lang.base + id);
        EXPECT_EQ(ids, expected) << lang.name;
    }
}

TEST(LanguageTables, EveryTextIsPresentAndFitsTheBuffer) {
    for (const auto& lang : kLanguages) {
        for (const auto& [id, s] : lang.get().texts) {
            EXPECT_FALSE(s.empty()) << lang.name << " id " << id;
            EXPECT_LE(utf16Length(s).value_or(999), kBufferLimit) << lang.name << " id " << id;
            EXPECT_EQ(s.find_first_of("\r\n\t"), std::string::npos)
                << lang.name << " id " << id << " holds a control character";
            EXPECT_TRUE(s.front() != ' ' && s.back() != ' ')
                << lang.name << " id " << id << " has a blank at an end";
        }
    }
}

// The stores the program cuts to 10 characters: suit and rank names, the cover verb, the
// transfer word and the champions headings.
TEST(LanguageTables, ShortStoresFitTenCharacters) {
    std::vector<unsigned> shortIds;
    for (unsigned id = 75; id <= 89; ++id) shortIds.push_back(id);
    for (unsigned id = 95; id <= 98; ++id) shortIds.push_back(id);
    for (const auto& lang : kLanguages) {
        for (unsigned id : shortIds) {
            EXPECT_LE(utf16Length(text(lang.get(), lang.base + id)).value_or(999), 10u)
                << lang.name << " id " << lang.base + id;
        }
    }
}

// The cover menu shows "<verb> <rank> <suit>": every combination must survive the cuts the
// program makes (rank and blank within 11, the card name within 21).
TEST(LanguageTables, EveryCardNameFitsTheCoverMenu) {
    for (const auto& lang : kLanguages) {
        const TextTable& t = lang.get();
        const std::string verb = text(t, lang.base + 88);
        for (unsigned rank = 79; rank <= 87; ++rank) {
            for (unsigned suit = 75; suit <= 78; ++suit) {
                const std::string cardName =
                    text(t, lang.base + rank) + " " + text(t, lang.base + suit);
                EXPECT_LE(utf16Length(cardName).value_or(999), 21u) << cardName;
                EXPECT_LE(utf16Length(verb + " " + cardName).value_or(999), kBufferLimit);
            }
        }
    }
}

TEST(LanguageTables, CardNamesTellRanksAndSuitsApart) {
    for (const auto& lang : kLanguages) {
        std::set<std::string> ranks, suits;
        for (unsigned id = 79; id <= 87; ++id) ranks.insert(text(lang.get(), lang.base + id));
        for (unsigned id = 75; id <= 78; ++id) suits.insert(text(lang.get(), lang.base + id));
        EXPECT_EQ(ranks.size(), 9u) << lang.name;
        EXPECT_EQ(suits.size(), 4u) << lang.name;
    }
}

// Russian texts are written in Cyrillic and English ones in Latin letters; a text copied
// into the wrong table untranslated shows up here. The exceptions are words that are the
// same in both languages or deliberately name the other language.
TEST(LanguageTables, EachLanguageUsesItsOwnAlphabet) {
    const std::set<unsigned> latinInRussian = {21, 47, 48, 64}; // "English", links, "OK"
    const std::set<unsigned> cyrillicInEnglish = {319, 320};    // the language menu
    for (const auto& [id, s] : russian().texts) {
        const std::u32string cps = codePoints(s).value_or(U"");
        const bool hasLetter = std::any_of(
            cps.begin(), cps.end(), [](char32_t c) { return isCyrillic(c) || isLatinLetter(c); });
        if (!hasLetter || latinInRussian.count(id)) continue;
        EXPECT_TRUE(std::any_of(cps.begin(), cps.end(), isCyrillic)) << "Russian id " << id;
        // "(Language)" beside the Russian word helps a reader who does not know Russian.
        if (id != 19) {
            EXPECT_FALSE(std::any_of(cps.begin(), cps.end(), isLatinLetter))
                << "Russian id " << id << " mixes in Latin letters";
        }
    }
    for (const auto& [id, s] : english().texts) {
        if (cyrillicInEnglish.count(id)) continue;
        const std::u32string cps = codePoints(s).value_or(U"");
        EXPECT_FALSE(std::any_of(cps.begin(), cps.end(), isCyrillic)) << "English id " << id;
    }
}

// Remark r, wording v is at id 102 + 5 (r - 1) + v. The five wordings of a remark are
// distinct, and no wording is reused for another remark (a shifted block would be).
TEST(Remarks, EveryWordingIsDistinct) {
    for (const auto& lang : kLanguages) {
        std::set<std::string> all;
        for (unsigned r = 1; r <= 19; ++r) {
            std::set<std::string> wordings;
            for (unsigned v = 0; v < 5; ++v) {
                const std::string s = text(lang.get(), lang.base + 102 + 5 * (r - 1) + v);
                wordings.insert(s);
                all.insert(s);
            }
            EXPECT_EQ(wordings.size(), 5u) << lang.name << " remark " << r;
        }
        EXPECT_EQ(all.size(), 95u) << lang.name;
    }
}

// A remark that tells the player to press a button quotes the button's caption («...» in
// Russian, "..." in English); a renamed button must not leave the remarks behind.
TEST(Remarks, QuotedButtonsMatchTheButtonCaptions) {
    const struct {
        const Language& lang;
        std::u32string open, close;
    } styles[] = {{kLanguages[0], U"«", U"»"}, {kLanguages[1], U"\"", U"\""}};
    for (const auto& style : styles) {
        const TextTable& t = style.lang.get();
        std::set<std::u32string> captions;
        for (unsigned id = 66; id <= 70; ++id) {
            captions.insert(codePoints(text(t, style.lang.base + id)).value_or(U""));
        }
        int quoted = 0;
        for (const auto& [id, s] : t.texts) {
            const std::u32string cps = codePoints(s).value_or(U"");
            for (auto from = cps.find(style.open); from != std::u32string::npos;) {
                const auto to = cps.find(style.close, from + 1);
                ASSERT_NE(to, std::u32string::npos) << style.lang.name << " id " << id;
                EXPECT_TRUE(captions.count(cps.substr(from + 1, to - from - 1)))
                    << style.lang.name << " id " << id << " quotes something that is no button";
                ++quoted;
                from = cps.find(style.open, to + 1);
            }
        }
        EXPECT_GT(quoted, 0) << style.lang.name << ": the remarks name no button";
    }
}

// The menus of the main window and the "&" marks of their keyboard letters. Outside the
// menus an "&" would be shown as it stands, so only menu captions may carry one.
TEST(Menus, EachCaptionHasOneAcceleratorUniqueWithinItsMenu) {
    const std::vector<std::vector<unsigned>> menus = {
        {1, 5, 22, 24},                          // the menu bar
        {2, 3, 4},                               // File
        {6, 7, 8, 19},                           // Options
        {9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, // table background
        {20, 21},                                // language
        {23},                                    // help
    };
    std::set<unsigned> menuIds;
    for (const auto& menu : menus) menuIds.insert(menu.begin(), menu.end());
    for (const auto& lang : kLanguages) {
        for (const auto& menu : menus) {
            std::set<char32_t> letters;
            for (unsigned id : menu) {
                const std::u32string cps =
                    codePoints(text(lang.get(), lang.base + id)).value_or(U"");
                ASSERT_EQ(std::count(cps.begin(), cps.end(), U'&'), 1)
                    << lang.name << " id " << lang.base + id;
                const auto amp = std::find(cps.begin(), cps.end(), U'&');
                ASSERT_NE(amp + 1, cps.end()) << lang.name << " id " << lang.base + id;
                char32_t letter = *(amp + 1);
                if (letter >= 'a' && letter <= 'z') letter -= 32;
                if (letter >= U'а' && letter <= U'я') letter -= 32;
                EXPECT_TRUE(letters.insert(letter).second)
                    << lang.name << " id " << lang.base + id << " repeats a menu letter";
            }
        }
        for (const auto& [id, s] : lang.get().texts) {
            if (menuIds.count(id - lang.base)) continue;
            EXPECT_EQ(s.find('&'), std::string::npos) << lang.name << " id " << id;
        }
    }
}

// The about box opens ids 47 and 48 as addresses with the desktop's "open" action.
TEST(AboutBox, LinksAreAddressesTheDesktopCanOpen) {
    for (const auto& lang : kLanguages) {
        const std::string mail = text(lang.get(), lang.base + 47);
        const std::string home = text(lang.get(), lang.base + 48);
        EXPECT_EQ(mail.rfind("mailto:", 0), 0u) << mail;
        EXPECT_NE(mail.find('@'), std::string::npos) << mail;
        EXPECT_TRUE(home.rfind("http://", 0) == 0 || home.rfind("https://", 0) == 0) << home;
        EXPECT_EQ((mail + home).find(' '), std::string::npos);
    }
}

} // namespace
} // namespace durak::texts
