// Windows-1251 conversion of player names: every character of the code page both ways, the
// bytes and characters that have no counterpart, and upper case by the code page's rules.

#include "cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace durak {
namespace {

TEST(Cp1251, EveryPrintableByteRoundTrips) {
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F || b == 0x98) continue;
        const std::string one(1, static_cast<char>(b));
        const auto text = Cp1251ToUnicode(one);
        ASSERT_TRUE(text.has_value()) << "byte " << b;
        ASSERT_EQ(text->size(), 1u);
        const auto back = UnicodeToCp1251(*text);
        ASSERT_TRUE(back.has_value()) << "byte " << b;
        EXPECT_EQ(*back, one) << "byte " << b;
    }
}

TEST(Cp1251, KnownCharacters) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {'A', u'A'},  {0xC0, u'А'}, {0xDF, u'Я'}, {0xE0, u'а'}, {0xFF, u'я'}, {0xA8, u'Ё'},
        {0xB8, u'ё'}, {0xB9, u'№'}, {0x88, u'€'}, {0x96, u'–'}, {0xA5, u'Ґ'}, {0xB4, u'ґ'},
        {0xB2, u'І'}, {0xB3, u'і'}, {0xAF, u'Ї'}, {0xBF, u'ї'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1251ToUnicode(std::string(1, static_cast<char>(c.byte))),
                  std::u16string(1, c.unicode))
            << int(c.byte);
        EXPECT_EQ(UnicodeToCp1251(std::u16string(1, c.unicode)),
                  std::string(1, static_cast<char>(c.byte)))
            << int(c.byte);
    }
}

TEST(Cp1251, RefusesWhatHasNoCounterpart) {
    // Bytes: the one hole in the code page and control codes.
    for (const std::string& bytes :
         {std::string("\x98"), std::string("ab\x01"), std::string("\x7f"), std::string(1, '\0')}) {
        EXPECT_FALSE(Cp1251ToUnicode(bytes).has_value());
    }
    // Characters: other scripts, a character outside the basic plane, control characters.
    for (const std::u16string& text :
         {std::u16string(u"中"), std::u16string(u"Ωmega"), std::u16string(u"a😀"),
          std::u16string(u"a\tb"), std::u16string(u"é")}) {
        EXPECT_FALSE(UnicodeToCp1251(text).has_value());
    }
}

TEST(Cp1251, UpperCaseComparison) {
    struct Case {
        std::u16string a, b;
        bool equal;
    };
    const Case cases[] = {
        {u"Вася", u"ВАСЯ", true},   {u"ёжик", u"ЁЖИК", true},
        {u"Petya", u"PETYA", true}, {u"їжак ґава", u"ЇЖАК ҐАВА", true},
        {u"Вася", u"Васяа", false}, {u"Вася", u"Ваня", false},
        {u"е", u"ё", false},        {u"123", u"123", true},
    };
    for (const Case& c : cases) {
        const auto a = UnicodeToCp1251(c.a);
        const auto b = UnicodeToCp1251(c.b);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(Cp1251EqualNoCase(*a, *b), c.equal);
    }
}

} // namespace
} // namespace durak
