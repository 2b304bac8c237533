// Build-time generator of the card game's pictures. Writes 24-bit .bmp files:
//   <out>/c36/      faces and backs of the default card library (59 by 80)
//   <out>/coloda1/  faces and backs of the second card library (71 by 96)
//   <out>/dtop/     desk textures DT1..DT7 of the default desk library
//   <out>/dtop2/    desk textures DT1..DT7 of the second desk library
//   <out>/own/      the program's own BS, BC, BD, BH and PBG
// Everything is drawn from fixed seeds, so every build writes the same files.

#include "backs.h"
#include "bmpfile.h"
#include "desks.h"
#include "faces.h"
#include "glyphs.h"
#include "ownart.h"

#include "cardcode.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool save(const QImage& img, const std::filesystem::path& dir, const std::string& name) {
    const std::string path = (dir / (name + ".bmp")).string();
    if (!durak::art::writeBmp24(img, path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeDeck(const durak::art::DeckStyle& deck, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (int code = 17; code <= 52; ++code)
        if (!save(durak::art::paintFace(deck, code), dir, durak::CardResName(code))) return false;
    for (int n = 1; n <= 5; ++n)
        if (!save(durak::art::paintBack(deck, n), dir, "BK" + std::to_string(n))) return false;
    return true;
}

bool writeDesks(bool second, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (int n = 1; n <= 7; ++n) {
        const QImage img = second ? durak::art::paintDesk2(n) : durak::art::paintDesk(n);
        if (!save(img, dir, "DT" + std::to_string(n))) return false;
    }
    return true;
}

bool writeOwn(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    const char* names[] = {"BS", "BC", "BD", "BH"};
    for (int suit = 1; suit <= 4; ++suit)
        if (!save(durak::art::paintSuitTile(suit), dir, names[suit - 1])) return false;
    return save(durak::art::paintBar(), dir, "PBG");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!durak::art::loadArtFonts()) {
        std::fprintf(stderr, "cannot load the DejaVu fonts\n");
        return 1;
    }
    const std::filesystem::path out(argv[1]);
    try {
        if (!writeDeck(durak::art::smallDeck(), out / "c36") ||
            !writeDeck(durak::art::largeDeck(), out / "coloda1") ||
            !writeDesks(false, out / "dtop") || !writeDesks(true, out / "dtop2") ||
            !writeOwn(out / "own"))
            return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
