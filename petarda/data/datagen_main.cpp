// Writes the action game's data into a run folder: BMP/, WAV/ and MIDI/.
#include "bmpfile.h"
#include "effects.h"
#include "font.h"
#include "monsters.h"
#include "players.h"
#include "screens.h"
#include "sfx.h"
#include "synth.h"
#include "tiles.h"
#include "tunes.h"
#include "wavfile.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <string>

namespace {

// Writes one picture under the BMP subfolder and reports the file name on stderr when the write
// fails, so that main only has to collect the result.
bool save(const std::string& dir, const char* name, const QImage& image) {
    if (pdata::writeBmp24(dir + "/BMP/" + name, image)) return true;
    std::fprintf(stderr, "petarda_datagen: cannot write %s\n", name);
    return false;
}

} // namespace

// Expects the run folder and optionally an icon path. It returns 2 on wrong usage, 1 if any file
// failed to write and 0 otherwise.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The Qt application object is created before any painting, because the sheet painters use
    // QPainter and fonts.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: petarda_datagen <run dir> [<icon.bmp>]\n");
        return 2;
    }
    const std::string dir = argv[1];
    // mkpath also creates missing parent folders and succeeds when the folder already exists. Its
    // result is not checked, so a folder that cannot be made shows up later as failed file writes.
    for (const char* sub : {"BMP", "WAV", "MIDI"})
        QDir().mkpath(QString::fromStdString(dir + "/" + sub));
    // Each result is and-ed into ok rather than returned at once, so every file is still attempted
    // after an earlier failure.
    bool ok = true;
    // The array is sized by kPlayerClasses, so the three names here must match that count.
    const char* playerFiles[pdata::kPlayerClasses] = {"BOMBER1.BMP", "BOMBER2.BMP", "BOMBER3.BMP"};
    for (int c = 0; c < pdata::kPlayerClasses; ++c)
        ok &= save(dir, playerFiles[c], pdata::playerSheet(c));
    // Monster kinds are numbered from 1 in file names: kind 0 becomes MONSTER1.BMP.
    for (int k = 0; k < pdata::kMonsterKinds; ++k)
        ok &=
            save(dir, ("MONSTER" + std::to_string(k + 1) + ".BMP").c_str(), pdata::monsterSheet(k));
    ok &= save(dir, "BOMB.BMP", pdata::bombSheet());
    ok &= save(dir, "EXPL.BMP", pdata::flameSheet());
    ok &= save(dir, "shot.BMP", pdata::shotSheet());
    ok &= save(dir, "b_extend.BMP", pdata::overlaySheet());
    ok &= save(dir, "bonuses.BMP", pdata::bonusSheet());
    for (int t = 0; t < pdata::kTileSets; ++t)
        ok &= save(dir, ("LEVEL" + std::to_string(t) + ".BMP").c_str(), pdata::tileSheet(t));
    ok &= save(dir, "TEXT256.BMP", pdata::fontSheet());
    ok &= save(dir, "titlescr.BMP", pdata::titleScreen());
    ok &= save(dir, "SYSTEM.BMP", pdata::panelBackground());
    ok &= save(dir, "clearscr.BMP", pdata::clearScreen());
    ok &= save(dir, "photos.BMP", pdata::portraits());
    ok &= save(dir, "bom_dead.BMP", pdata::deadMark());
    // The same bar painter makes two strips, one with 6 steps and one with 10.
    ok &= save(dir, "MLIVES.BMP", pdata::barStrip(6));
    ok &= save(dir, "B_Bar.BMP", pdata::barStrip(10));
    ok &= save(dir, "p_colors.BMP", pdata::particleColours());
    // Sounds and tunes carry their own file names. Every generated item is written even after one
    // fails.
    for (const pdata::SoundFile& sound : pdata::makeSounds())
        if (!pdata::writeWav(dir + "/WAV/" + sound.name, sound.samples, pdata::kSampleRate)) {
            std::fprintf(stderr, "petarda_datagen: cannot write %s\n", sound.name.c_str());
            ok = false;
        }
    for (const pdata::Tune& tune : pdata::makeTunes())
        if (!pdata::writeMidi(dir + "/MIDI/" + tune.name, tune.song)) {
            std::fprintf(stderr, "petarda_datagen: cannot write %s\n", tune.name.c_str());
            ok = false;
        }
    // the program's icon: the bomb with its spark at its brightest, white for see-through
    if (argc == 3 && !pdata::writeBmp24(argv[2], pdata::bombSheet().copy(64, 0, 32, 32))) {
        std::fprintf(stderr, "petarda_datagen: cannot write %s\n", argv[2]);
        ok = false;
    }
    // A failure anywhere gives exit code 1, although the files that did succeed stay on disk.
    return ok ? 0 : 1;
}
