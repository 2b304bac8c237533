#pragma once
// The card game's settings as kept in "durak.ini": the looks, the sort and speed of the
// cards, the option bits, the language, and the window's place and state. Read once when
// the main window is created and written when it closes.

#include "inifile.h"
#include "tcolor.h"

#include <cstdint>
#include <string>

namespace durak {

// What a window can use: no smaller than the table needs to be usable, no larger than the
// largest screens, placed within the coordinates a desktop of several screens can have.
constexpr int kMinWindowWidth = 200, kMaxWindowWidth = 7680;
constexpr int kMinWindowHeight = 150, kMaxWindowHeight = 4320;
constexpr int kMaxWindowPlace = 32767;

struct Settings {
    // Section "Settings".
    TColor MyWords = 0;       // colour of the remark line
    std::uint8_t DeskTop = 0; // 0 plain, 1..7 desk pictures, 8 gradient, 9 rainbow
    std::uint8_t Rubaha = 1;  // card back 1..5
    int VidSort = 1;          // 0 none, 1 by suit, 2 by rank
    int ASpeed = 40;          // animation step in pixels
    std::string DTPath = "dtop.dll";
    std::string ColodaPath = "c36.dll";
    int RBright = 0;         // rainbow brightness -10..10
    TColor FColor = 0;       // gradient bottom colour
    TColor SColor = 32768;   // gradient top colour
    TColor Color = 32768;    // plain table colour
    std::uint16_t Arul = 0;  // option bits: 0 hot cards, 1 transfer, 2 multi-lead, 3 sound
    TColor HotColor = 65535; // tint of hot cards
    int Language = 1;        // 1 Russian, 2 English
    // A key of our own: 1 the table, bars and cards grow with the window ("fit the window"),
    // 0 they keep their actual size and the table just gets more room.
    bool FitWindow = true;
    // A key of our own ("Strength"): how the computer plays, 0 normal, 1 strong.
    int OpponentStrength = 0;

    // Section "Position".
    int Left = 100, Top = 50, Width = 600, Height = 450;
    int State = 0; // 0 normal, 1 minimized, 2 maximized
};

// The largest animation step kept (pixels per frame): wider than any screen.
constexpr int kMaxAnimationStep = 100000;

// Reads every key; missing keys and bad integers give the defaults above. Every value with a
// meaning is kept as it is, also beyond what the dialogs offer: a background number (a byte),
// any sort, a speed from 1 up, all sixteen option bits. Only what cannot be used is changed:
// a language other than 1 or 2 is 1, a back outside 1..5 (there is no such picture) is 1, a
// speed below 1 is 10 and one above kMaxAnimationStep is that, the rainbow's brightness is
// kept to -10..10 as the table keeps it, a window state other than 0..2 is 0, "FitWindow"
// other than 0 or 1 is 1, "Strength" other than 1 is 0, the window's width and height are kept to
// the ranges below and its left and top to +-kMaxWindowPlace.
Settings ReadSettings(const TIniFile& ini);

// Writes section "Settings" and, only for a normal window, the bounds of section "Position";
// "State" always. A maximized window thus keeps the bounds an earlier normal run saved.
void WriteSettings(TIniFile& ini, const Settings& s);

// The settings file's path in a folder: "durak.ini".
std::filesystem::path SettingsPath(const std::filesystem::path& folder);

} // namespace durak
