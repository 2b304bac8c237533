#include "cp1251.h"

#include <array>

namespace durak {
namespace {

// Unicode of the bytes 0x80..0xFF; 0 marks the one byte without a character.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

std::optional<char16_t> ToUnicode(unsigned char b) {
    if (b < 0x20 || b == 0x7F) return std::nullopt;
    if (b < 0x80) return char16_t(b);
    if (b >= 0xC0) return char16_t(0x0410 + (b - 0xC0)); // А..я in alphabet order
    const char16_t u = kHigh[b - 0x80];
    if (u == 0) return std::nullopt;
    return u;
}

std::optional<unsigned char> FromUnicode(char16_t u) {
    if (u < 0x80) {
        if (u < 0x20 || u == 0x7F) return std::nullopt;
        return static_cast<unsigned char>(u);
    }
    if (u >= 0x0410 && u <= 0x044F) return static_cast<unsigned char>(0xC0 + (u - 0x0410));
    for (unsigned i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u && u != 0) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// Pairs of (lower, upper) bytes outside the two plain alphabets.
constexpr std::array<std::array<unsigned char, 2>, 15> kCasePairs = {{
    {0x90, 0x80}, // ђ Ђ
    {0x83, 0x81}, // ѓ Ѓ
    {0x9A, 0x8A}, // љ Љ
    {0x9C, 0x8C}, // њ Њ
    {0x9D, 0x8D}, // ќ Ќ
    {0x9E, 0x8E}, // ћ Ћ
    {0x9F, 0x8F}, // џ Џ
    {0xA2, 0xA1}, // ў Ў
    {0xBC, 0xA3}, // ј Ј
    {0xB4, 0xA5}, // ґ Ґ
    {0xB8, 0xA8}, // ё Ё
    {0xBA, 0xAA}, // є Є
    {0xBF, 0xAF}, // ї Ї
    {0xB3, 0xB2}, // і І
    {0xBE, 0xBD}, // ѕ Ѕ
}};

} // namespace

std::optional<std::u16string> Cp1251ToUnicode(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto u = ToUnicode(static_cast<unsigned char>(c));
        if (!u) return std::nullopt;
        out.push_back(*u);
    }
    return out;
}

std::optional<std::string> UnicodeToCp1251(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t u : text) {
        const auto b = FromUnicode(u);
        if (!b) return std::nullopt;
        out.push_back(static_cast<char>(*b));
    }
    return out;
}

char Cp1251Upper(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    if (b >= 0xE0) return static_cast<char>(b - 0x20);
    for (const auto& pair : kCasePairs) {
        if (pair[0] == b) return static_cast<char>(pair[1]);
    }
    return c;
}

bool Cp1251EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Cp1251Upper(a[i]) != Cp1251Upper(b[i])) return false;
    }
    return true;
}

} // namespace durak
