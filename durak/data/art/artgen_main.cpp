// Build-time generator of the card game's pictures. Writes 24-bit .bmp files (all folders, or
// only the folders named after OUTPUT_DIR):
//   <out>/c36/      faces and backs of the default card library (59 by 80), and the English
//                   twins of its court cards and aces (NAME_EN: Latin letters in the corners)
//   <out>/coloda1/  faces and backs of the second card library (71 by 96)
//   <out>/dtop/     desk textures DT1..DT7 of the default desk library
//   <out>/dtop2/    desk textures DT1..DT7 of the second desk library
//   <out>/own/      the program's own BS, BC, BD, BH and PBG
// Every picture NAME (and twin NAME_EN) also comes drawn at two and four times its width and
// height as NAME_2X and NAME_4X (NAME_EN_2X, NAME_EN_4X), for screens with more pixels to the
// inch and for large windows; a library holding only the plain names still serves.
// Everything is drawn from fixed seeds, so every build writes the same files. The folders are
// drawn side by side on the machine's cores, each by one thread.

#include "backs.h"
#include "bmpfile.h"
#include "desks.h"
#include "faces.h"
#include "glyphs.h"
#include "ownart.h"

#include "cardcode.h"
#include "resformat.h"

#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// Saves a picture as NAME, or as NAME's English twin, at each of the sizes a library holds;
// `paint` draws it at a given scale.
template <class Paint>
bool saveAll(const std::filesystem::path& dir, const std::string& name, Paint paint,
             bool english = false) {
    for (const int scale : durak::resformat::kPictureScales)
        if (!save(paint(scale), dir, PictureName(name, english, scale))) return false;
    return true;
}

bool writeDeck(const durak::art::DeckStyle& deck, const durak::art::DeckStyle* english,
               const std::filesystem::path& dir) {
    using namespace durak::art;
    std::filesystem::create_directories(dir);
    for (int code = 17; code <= 52; ++code) {
        const std::string name = durak::CardResName(code);
        if (!saveAll(dir, name, [&](int s) { return paintFace(deck, code, s); })) return false;
        // Only the court cards and aces carry letters that differ between the languages.
        const int rank = (code - 1) / 4 + 2;
        if (english != nullptr && rank >= 11 &&
            !saveAll(
                dir, name, [&](int s) { return paintFace(*english, code, s); }, true))
            return false;
    }
    for (int n = 1; n <= 5; ++n)
        if (!saveAll(dir, "BK" + std::to_string(n), [&](int s) { return paintBack(deck, n, s); }))
            return false;
    return true;
}

bool writeDesks(bool second, const std::filesystem::path& dir) {
    using namespace durak::art;
    std::filesystem::create_directories(dir);
    for (int n = 1; n <= 7; ++n) {
        if (!saveAll(dir, "DT" + std::to_string(n),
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
        if (!saveAll(dir, names[suit - 1], [&](int s) { return paintSuitTile(suit, s); }))
            return false;
    return saveAll(dir, "PBG", [](int s) { return paintBar(s); });
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [FOLDER...]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!durak::art::loadArtFonts()) {
        std::fprintf(stderr, "cannot load the DejaVu fonts\n");
        return 1;
    }
    const std::filesystem::path out(argv[1]);
    using namespace durak::art;
    const DeckStyle english = smallDeckEnglish();
    // The slowest folders first, so that no thread is left with a long one at the end.
    const std::vector<std::pair<std::string, std::function<bool()>>> folders = {
        {"dtop", [&] { return writeDesks(false, out / "dtop"); }},
        {"dtop2", [&] { return writeDesks(true, out / "dtop2"); }},
        {"coloda1", [&] { return writeDeck(largeDeck(), nullptr, out / "coloda1"); }},
        {"c36", [&] { return writeDeck(smallDeck(), &english, out / "c36"); }},
        {"own", [&] { return writeOwn(out / "own"); }},
    };
    // Every folder, or only those named after the output folder.
    const std::vector<std::string> only(argv + 2, argv + argc);
    std::vector<std::function<bool()>> jobs;
    for (const auto& [name, job] : folders)
        if (only.empty() || std::find(only.begin(), only.end(), name) != only.end())
            jobs.push_back(job);
    if (jobs.size() != (only.empty() ? folders.size() : only.size())) {
        std::fprintf(stderr, "unknown folder among the ones named\n");
        return 2;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            try {
                if (!jobs[j]()) ok = false;
            } catch (const std::filesystem::filesystem_error& e) {
                std::fprintf(stderr, "%s\n", e.what());
                ok = false;
            }
        }
    };
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, jobs.size());
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    if (!ok) return 1;
    return 0;
}
