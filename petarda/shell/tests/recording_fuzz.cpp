// Fuzz target for the recording reader (a file given to --replay): any text gives a recording
// or a reason, never a crash; a recording it takes is consistent and reads back the same after
// it is written again.

#include "recording.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace petarda;
    std::string error;
    Recording r;
    if (!parseRecording(std::string(reinterpret_cast<const char*>(data), size), r, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    long long frames = 0;
    for (const KeyRun& run : r.keys) {
        if (run.frames < 1) std::abort();
        frames += run.frames;
    }
    if (frames != r.frames || r.frames < 0 || r.frames > kMaxRecordingFrames) std::abort();
    long long last = 0;
    for (const Mark& m : r.marks) {
        if (m.frame < last || m.frame > r.frames) std::abort();
        if (m.kind == Mark::Experience && (m.player < 0 || m.player > 1)) std::abort();
        last = m.frame;
    }
    if (!r.save.empty() && r.save.size() != kSaveBytes) std::abort();
    const std::string text = formatRecording(r);
    Recording back;
    if (!parseRecording(text, back, error) || formatRecording(back) != text) std::abort();
    return 0;
}
