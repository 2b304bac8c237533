// Fuzz target for the settings file: any bytes read as "durak.ini" give settings within the
// ranges the window and the game can use, and what the reader keeps writes back to a text
// that reads the same again.

#include "inifile.h"
#include "settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace durak;
    if (size > kMaxIniFileSize) return -1; // the reader refuses such files unread
    const TIniFile ini("durak.ini", std::string(reinterpret_cast<const char*>(data), size));
    const Settings s = ReadSettings(ini);
    // The background number, the sort and the option bits are kept as read (a byte, any
    // number, sixteen bits); only what could harm the program is brought into range.
    const bool inRange =
        s.Rubaha >= 1 && s.Rubaha <= 5 && s.ASpeed >= 1 && s.ASpeed <= kMaxAnimationStep &&
        s.RBright >= -10 && s.RBright <= 10 && (s.Language == 1 || s.Language == 2) &&
        s.State >= 0 && s.State <= 2 && s.Width >= kMinWindowWidth && s.Width <= kMaxWindowWidth &&
        s.Height >= kMinWindowHeight && s.Height <= kMaxWindowHeight &&
        s.Left >= -kMaxWindowPlace && s.Left <= kMaxWindowPlace && s.Top >= -kMaxWindowPlace &&
        s.Top <= kMaxWindowPlace && (s.OpponentStrength == 0 || s.OpponentStrength == 1);
    if (!inRange) std::abort();

    // What was kept is written and read back unchanged.
    const std::string text = ini.Text();
    const TIniFile again("durak.ini", text);
    if (again.Text() != text) std::abort();

    // The settings written over it come back as they were (the normal window's bounds too).
    TIniFile written("durak.ini", text);
    Settings normal = s;
    normal.State = 0;
    WriteSettings(written, normal);
    const Settings back = ReadSettings(TIniFile("durak.ini", written.Text()));
    if (back.Width != normal.Width || back.Left != normal.Left || back.Rubaha != normal.Rubaha ||
        back.Arul != normal.Arul || back.Language != normal.Language ||
        back.HotColor != normal.HotColor || back.DeskTop != normal.DeskTop ||
        back.VidSort != normal.VidSort || back.ASpeed != normal.ASpeed ||
        back.OpponentStrength != normal.OpponentStrength)
        std::abort();
    return 0;
}
