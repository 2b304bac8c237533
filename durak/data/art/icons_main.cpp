// Build-time generator of the card game's desktop icons: <out>/<n>x<n>/apps/durak.png for
// each size named on the command line, laid out as the hicolor icon theme is.

#include "appicon.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: durak_icons <out dir> <size>...\n");
        return 2;
    }
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 512) {
            std::fprintf(stderr, "durak_icons: no icon of size %s\n", argv[i]);
            return 2;
        }
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / "durak.png").string();
        if (!durak::art::appIcon(size).save(QString::fromStdString(file), "PNG")) {
            std::fprintf(stderr, "durak_icons: cannot write %s\n", file.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
