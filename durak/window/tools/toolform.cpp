#include "toolform.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace durak {

TForm1::Options ToolOptions(const std::filesystem::path& libs, const std::filesystem::path& files,
                            std::function<int(int)> random) {
    TForm1::Options o;
    o.SettingsFolder = files;
    o.ChampionsFolder = files;
    o.DataFolders = {libs};
    o.Message = [](const std::string& m) { std::fprintf(stderr, "message: %s\n", m.c_str()); };
    o.Champions = [](Game& g, int) {
        const char name[] = "Player";
        g.CurChemp.NameLen = sizeof name - 1;
        std::memcpy(g.CurChemp.Name, name, sizeof name - 1);
        return true;
    };
    o.Random = std::move(random);
    return o;
}

} // namespace durak
