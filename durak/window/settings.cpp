#include "settings.h"

#include <algorithm>

namespace durak {
namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kPosition = "Position";

} // namespace

Settings ReadSettings(const TIniFile& ini) {
    Settings s;
    const Settings d;
    auto num = [&](const char* key, int def) { return ini.ReadInteger(kSettings, key, def); };
    s.MyWords = static_cast<TColor>(num("MyWords", static_cast<int>(d.MyWords)));
    // A byte, as it is kept: a background number without a menu item chooses none.
    s.DeskTop = static_cast<std::uint8_t>(num("DeskTop", d.DeskTop));
    const int back = num("Rubaha", d.Rubaha);
    s.Rubaha = static_cast<std::uint8_t>(back >= 1 && back <= 5 ? back : 1);
    // Any sort value is kept: the settings dialog shows what is not 0 or 1 as "by rank", and
    // a value of no sort leaves the hand as it lies.
    s.VidSort = num("VidSort", d.VidSort);
    // A step of no length would never bring a card anywhere, and a step past any screen only
    // risks overflowing the multiples the deal and the sweep take of it.
    const int speed = num("ASpeed", d.ASpeed);
    s.ASpeed = speed < 1 ? 10 : std::min(speed, kMaxAnimationStep);
    s.DTPath = ini.ReadString(kSettings, "DTPath", d.DTPath);
    s.ColodaPath = ini.ReadString(kSettings, "ColodaPath", d.ColodaPath);
    s.RBright = std::clamp(num("RBright", d.RBright), -10, 10);
    s.FColor = static_cast<TColor>(num("FColor", static_cast<int>(d.FColor)));
    s.SColor = static_cast<TColor>(num("SColor", static_cast<int>(d.SColor)));
    s.Color = static_cast<TColor>(num("Color", static_cast<int>(d.Color)));
    // A set of 0..15: every bit is kept, also those of no option, and written back.
    s.Arul = static_cast<std::uint16_t>(num("Arul", d.Arul) & 0xFFFF);
    s.HotColor = static_cast<TColor>(num("HotColor", static_cast<int>(d.HotColor)));
    const int lang = num("Language", d.Language);
    s.Language = lang == 2 ? 2 : 1;
    s.FitWindow = num("FitWindow", 1) != 0;
    s.OpponentStrength = num("Strength", 0) == 1 ? 1 : 0;

    // The window's bounds: a size no screen shows and a place no desktop reaches are brought
    // back into range here, so that nothing later computes with absurd numbers.
    s.Width =
        std::clamp(ini.ReadInteger(kPosition, "Width", d.Width), kMinWindowWidth, kMaxWindowWidth);
    s.Height = std::clamp(ini.ReadInteger(kPosition, "Height", d.Height), kMinWindowHeight,
                          kMaxWindowHeight);
    s.Left =
        std::clamp(ini.ReadInteger(kPosition, "Left", d.Left), -kMaxWindowPlace, kMaxWindowPlace);
    s.Top = std::clamp(ini.ReadInteger(kPosition, "Top", d.Top), -kMaxWindowPlace, kMaxWindowPlace);
    const int state = ini.ReadInteger(kPosition, "State", d.State);
    s.State = state >= 0 && state <= 2 ? state : 0;
    return s;
}

void WriteSettings(TIniFile& ini, const Settings& s) {
    auto num = [&](const char* key, long long v) {
        ini.WriteInteger(kSettings, key, static_cast<int>(v));
    };
    num("Rubaha", s.Rubaha);
    num("ASpeed", s.ASpeed);
    num("VidSort", s.VidSort);
    num("MyWords", static_cast<int>(s.MyWords));
    num("DeskTop", s.DeskTop);
    ini.WriteString(kSettings, "DTPath", s.DTPath);
    ini.WriteString(kSettings, "ColodaPath", s.ColodaPath);
    num("RBright", s.RBright);
    num("FColor", static_cast<int>(s.FColor));
    num("SColor", static_cast<int>(s.SColor));
    num("Color", static_cast<int>(s.Color));
    num("Arul", s.Arul);
    num("HotColor", static_cast<int>(s.HotColor));
    num("Language", s.Language);
    num("FitWindow", s.FitWindow ? 1 : 0);
    num("Strength", s.OpponentStrength);
    if (s.State == 0) {
        ini.WriteInteger(kPosition, "Left", s.Left);
        ini.WriteInteger(kPosition, "Top", s.Top);
        ini.WriteInteger(kPosition, "Width", s.Width);
        ini.WriteInteger(kPosition, "Height", s.Height);
    }
    ini.WriteInteger(kPosition, "State", s.State);
}

std::filesystem::path SettingsPath(const std::filesystem::path& folder) {
    return folder / "durak.ini";
}

} // namespace durak
