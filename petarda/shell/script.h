#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace petarda {

// Scripted input for playing the game without hands: one step a line, "<frame> <action>":
//   <frame> down <key>      a key goes down (key: A..Z, 0..9, SPACE, RETURN, ESCAPE, TAB, UP,
//   <frame> up <key>        DOWN, LEFT, RIGHT, PAUSE, F1..F12, NUMPAD0..9, SHIFT, CTRL, ALT,
//                           DEL, or a code written 0xNN)
//   <frame> click <x> <y>   a left click at screen pixel (x, y)
//   <frame> wclick <x> <y>  a left click at window pixel (x, y), through the window's scaling
//   <frame> shot <file>     the finished frame is written to a bitmap file
//   <frame> quit            the program ends
//   <frame> await peer      while a game from two machines is offered or sought and the other
//                           machine has not come in yet, the script stands still: this step
//                           and every later one act as many frames later as it waited
// Empty lines and lines starting with '#' are skipped. Steps act before frame <frame> is run
// (shots after it is drawn).
struct ScriptStep {
    enum Kind { Down, Up, Click, WindowClick, Shot, Quit, AwaitPeer };
    long frame = 0;
    Kind kind = Quit;
    std::uint8_t key = 0;
    int x = 0;
    int y = 0;
    std::string path;
};

// The key code of a script key name; 0 when unknown.
std::uint8_t scriptKey(const std::string& name);
// Parses a script; on a bad line gives nothing and sets `error` to say which.
std::optional<std::vector<ScriptStep>> parseScript(const std::string& text, std::string& error);

} // namespace petarda
