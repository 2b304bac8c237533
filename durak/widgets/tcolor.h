#pragma once
// Colours as the card game keeps them: a TColor is $00BBGGRR (red in the low byte), or a
// system colour constant ($80000000 plus the index of the colour). Plain C++ so settings,
// rules and tests can use the values; the conversion to Qt's colour lives at the painting
// boundary (pixels.h).

#include <cstdint>

namespace durak {

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System colours: the high bit set, the low byte the colour's index.
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor cl3DDkShadow = clSystemColor | 21;

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// Resolves a system colour constant to the plain colour this program paints it with
// (the classic grey look); plain colours come back without their unused high byte.
constexpr TColor ColorToRGB(TColor color) {
    if ((static_cast<std::uint32_t>(color) & 0x80000000u) == 0) return color & 0xFFFFFF;
    switch (color & 0xFF) {
    case 5:
        return clWhite; // window background
    case 8:
        return clBlack; // window text
    case 13:
        return RGB(0x00, 0x00, 0x80); // selection
    case 14:
        return clWhite; // selected text
    case 15:
        return RGB(0xD4, 0xD0, 0xC8); // button face
    case 16:
        return RGB(0x80, 0x80, 0x80); // button shadow
    case 18:
        return clBlack; // button text
    case 17:
        return RGB(0x80, 0x80, 0x80); // disabled text
    case 20:
        return clWhite; // button highlight
    case 21:
        return RGB(0x40, 0x40, 0x40); // dark edge of a raised control
    default:
        return clBlack;
    }
}

constexpr std::uint8_t GetRValue(TColor color) {
    return ColorToRGB(color) & 0xFF;
}
constexpr std::uint8_t GetGValue(TColor color) {
    return (ColorToRGB(color) >> 8) & 0xFF;
}
constexpr std::uint8_t GetBValue(TColor color) {
    return (ColorToRGB(color) >> 16) & 0xFF;
}

} // namespace durak
