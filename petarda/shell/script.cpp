/*
 * Reads a text script of input steps, one per line: a frame number, an action and that action's
 * arguments. Blank lines and lines whose first word starts with '#' are skipped. Key names become
 * key codes through scriptKey(). The first line that cannot be read stops parsing with a message
 * naming its line. The steps come back ordered by frame.
 */
#include "script.h"

#include "keys.h"

#include <algorithm>
#include <sstream>

namespace petarda {

// Accepts a single capital letter or digit, which is its own code ('A' is 0x41), "0x" with two hex
// digits, a name from the table, F1 to F12 or NUMPAD0 to NUMPAD9. Matching is case-sensitive. An
// unknown name returns 0, which parseScript() rejects, so "0x00" is refused too.
std::uint8_t scriptKey(const std::string& name) {
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<std::uint8_t>(name[0]);
    if (name.size() == 4 && name.rfind("0x", 0) == 0) {
        try {
            return static_cast<std::uint8_t>(std::stoi(name.substr(2), nullptr, 16));
        } catch (...) {
            return 0;
        }
    }
    static const std::pair<const char*, std::uint8_t> named[] = {
        {"SPACE", vk::Space}, {"RETURN", vk::Return}, {"ESCAPE", vk::Escape}, {"TAB", vk::Tab},
        {"UP", vk::Up},       {"DOWN", vk::Down},     {"LEFT", vk::Left},     {"RIGHT", vk::Right},
        {"PAUSE", vk::Pause}, {"SHIFT", vk::LShift},  {"CTRL", vk::LControl}, {"ALT", vk::LMenu},
        {"DEL", vk::Delete},
    };
    for (const auto& [n, code] : named)
        if (name == n) return code;
    for (int i = 1; i <= 12; ++i)
        if (name == "F" + std::to_string(i)) return vk::function(i);
    for (int i = 0; i <= 9; ++i)
        if (name == "NUMPAD" + std::to_string(i)) return vk::numpad(i);
    return 0;
}

// Line numbers in errors count every line from 1, blank and comment lines included. Words after an
// action's arguments are ignored, and a negative frame is refused.
std::optional<std::vector<ScriptStep>> parseScript(const std::string& text, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string action;
        ScriptStep step;
        if (!(in >> step.frame)) {
            std::istringstream blank(line);
            std::string first;
            // A line whose frame cannot be read is skipped only when it is blank or its first word
            // starts with '#'; "abc" is an error.
            if (!(blank >> first) || first[0] == '#') continue;
            error = "line " + std::to_string(number) + ": a frame number comes first";
            return std::nullopt;
        }
        in >> action;
        bool ok = step.frame >= 0;
        if (action == "down" || action == "up") {
            std::string key;
            in >> key;
            step.kind = action == "down" ? ScriptStep::Down : ScriptStep::Up;
            step.key = scriptKey(key);
            ok = ok && step.key != 0;
        } else if (action == "click" || action == "wclick") {
            step.kind = action == "click" ? ScriptStep::Click : ScriptStep::WindowClick;
            ok = ok && static_cast<bool>(in >> step.x >> step.y);
        } else if (action == "shot") {
            step.kind = ScriptStep::Shot;
            ok = ok && static_cast<bool>(in >> step.path);
        } else if (action == "quit") {
            step.kind = ScriptStep::Quit;
        } else if (action == "await") {
            std::string what;
            step.kind = ScriptStep::AwaitPeer;
            // "await" is accepted only as "await peer".
            ok = ok && static_cast<bool>(in >> what) && what == "peer";
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return std::nullopt;
        }
        steps.push_back(step);
    }
    // The sort is stable, so steps of the same frame keep their order in the file: "5 up A"
    // written before "5 down A" still runs first.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.frame < b.frame; });
    return steps;
}

} // namespace petarda
