// Fuzz target for the scripted-input parser: any text gives steps or an error naming the
// line, never both; accepted steps are in frame order with sane values.

#include "script.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace petarda;
    std::string error;
    const auto steps = parseScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!steps) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!std::is_sorted(steps->begin(), steps->end(),
                        [](const ScriptStep& a, const ScriptStep& b) { return a.frame < b.frame; }))
        std::abort();
    for (const ScriptStep& s : *steps) {
        if (s.frame < 0) std::abort();
        if ((s.kind == ScriptStep::Down || s.kind == ScriptStep::Up) && s.key == 0) std::abort();
        if (s.kind == ScriptStep::Shot && s.path.empty()) std::abort();
    }
    return 0;
}
