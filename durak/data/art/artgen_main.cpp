// Build-time generator of the card game's pictures. Writes 24-bit .bmp files:
//   <out>/c36/      faces and backs of the default card library (59 by 80), and the English
//                   twins of its court cards and aces (NAME_EN: Latin letters in the corners)
//   <out>/coloda1/  faces and backs of the second card library (71 by 96)
//   <out>/dtop/     desk textures DT1..DT7 of the default desk library
//   <out>/dtop2/    desk textures DT1..DT7 of the second desk library
//   <out>/own/      the program's own BS, BC, BD, BH and PBG
// Every picture NAME (and twin NAME_EN) also comes drawn at twice its width and height as
// NAME_2X (NAME_EN_2X), for screens with more pixels to the inch; a library holding only the
// plain names still serves.
// Everything is drawn from fixed seeds, so every build writes the same files.

#include "backs.h"
#include "bmpfile.h"
#include "desks.h"
#include "faces.h"
#include "glyphs.h"
#include "ownart.h"

#include "cardcode.h"
#include "resformat.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using durak::resformat::PictureName;

bool save(const QImage& img, const std::filesystem::path& dir, const std::string& name) {
    const std::string path = (dir / (name + ".bmp")).string();
    if (!durak::art::writeBmp24(img, path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Saves a picture as NAME and at twice the size, or as NAME's English twin and that at
// twice the size; `paint` draws it at a given scale.
template <class Paint>
bool saveBoth(const std::filesystem::path& dir, const std::string& name, Paint paint,
              bool english = false) {
    return save(paint(1), dir, PictureName(name, english, false)) &&
           save(paint(2), dir, PictureName(name, english, true));
}

bool writeDeck(const durak::art::DeckStyle& deck, const durak::art::DeckStyle* english,
               const std::filesystem::path& dir) {
    using namespace durak::art;
    std::filesystem::create_directories(dir);
    for (int code = 17; code <= 52; ++code) {
        const std::string name = durak::CardResName(code);
        if (!saveBoth(dir, name, [&](int s) { return paintFace(deck, code, s); })) return false;
        // Only the court cards and aces carry letters that differ between the languages.
        const int rank = (code - 1) / 4 + 2;
        if (english != nullptr && rank >= 11 &&
            !saveBoth(
                dir, name, [&](int s) { return paintFace(*english, code, s); }, true))
            return false;
    }
    for (int n = 1; n <= 5; ++n)
        if (!saveBoth(dir, "BK" + std::to_string(n), [&](int s) { return paintBack(deck, n, s); }))
            return false;
    return true;
}

bool writeDesks(bool second, const std::filesystem::path& dir) {
    using namespace durak::art;
    std::filesystem::create_directories(dir);
    for (int n = 1; n <= 7; ++n) {
        if (!saveBoth(dir, "DT" + std::to_string(n),
                      [&](int s) { return second ? paintDesk2(n, s) : paintDesk(n, s); }))
            return false;
    }
    return true;
}

bool writeOwn(const std::filesystem::path& dir) {
    using namespace durak::art;
    std::filesystem::create_directories(dir);
    const char* names[] = {"BS", "BC", "BD", "BH"};
    for (int suit = 1; suit <= 4; ++suit)
        if (!saveBoth(dir, names[suit - 1], [&](int s) { return paintSuitTile(suit, s); }))
            return false;
    return saveBoth(dir, "PBG", [](int s) { return paintBar(s); });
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
        const durak::art::DeckStyle english = durak::art::smallDeckEnglish();
        if (!writeDeck(durak::art::smallDeck(), &english, out / "c36") ||
            !writeDeck(durak::art::largeDeck(), nullptr, out / "coloda1") ||
            !writeDesks(false, out / "dtop") || !writeDesks(true, out / "dtop2") ||
            !writeOwn(out / "own"))
            return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
