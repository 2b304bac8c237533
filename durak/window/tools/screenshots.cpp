// Makes the screenshots the card game ships for software centres: the main window with a
// game under way, in Russian and in English, and the looks dialog over it. Everything is
// drawn by the game's own window from the resource libraries in the given folder, off the
// screen; the same seed gives the same pictures.
//
//   durak_screenshots <libraries folder> <output folder>
//
// Writes durak-table-ru.png, durak-table-en.png and durak-looks.png.

#include "animclock.h"
#include "btn3d.h"
#include "mainform.h"
#include "toolform.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <random>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <libraries folder> <output folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    namespace fs = std::filesystem;
    const fs::path libs = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!fs::is_directory(libs) || !fs::is_directory(out)) {
        std::fprintf(stderr, "durak_screenshots: no folder %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    // The settings and champions this run writes go to a folder of their own, not beside the
    // pictures that are installed.
    const fs::path files = out / "files";
    fs::create_directories(files, ec);

    std::mt19937 rng(7);
    durak::HeadlessAnimClock clock;
    durak::ScopedAnimClock useClock(clock);
    durak::TForm1::Options o = durak::ToolOptions(
        libs, files, [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); });
    o.CoverMenuAnswer = [](int, const std::vector<durak::CoverMenuItem>& items) {
        return items.empty() ? -1 : items.back().Tag;
    };
    // The looks dialog is shown over the window for its picture and then cancelled.
    QImage looks;
    durak::TForm1* shown = nullptr;
    o.RunDialog = [&](QDialog& dialog) {
        dialog.adjustSize();
        dialog.show();
        QApplication::processEvents();
        if (shown) {
            // The dialog in the middle of the window, as the window manager would put it.
            looks = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QPainter p(&looks);
            const QImage face = dialog.grab().toImage();
            p.drawImage((looks.width() - face.width()) / 2, (looks.height() - face.height()) / 2,
                        face);
        }
        dialog.hide();
        return int(QDialog::Rejected);
    };
    durak::TForm1 form(o);
    shown = &form;
    form.resize(1000, 720);
    form.show();
    form.FormActivate();
    if (form.Closing()) {
        std::fprintf(stderr, "durak_screenshots: start-up failed: %s\n",
                     form.FailureText().c_str());
        return 1;
    }
    bool ok = true;
    auto save = [&](const QImage& image, const char* name) {
        const fs::path file = out / name;
        if (image.isNull() || !image.save(QString::fromStdString(file.string()))) {
            std::fprintf(stderr, "durak_screenshots: cannot write %s\n", file.c_str());
            ok = false;
        }
    };
    form.Game.Arul = 1 | 2; // hot cards, transfer variant
    form.MenuClick("L1");
    form.MenuClick("F8");
    QTest::mouseClick(form.Buttons[2], Qt::LeftButton); // deal
    QApplication::processEvents();
    // Play until the computer has two cards on the table, the moment a player knows best.
    durak::PlayScripted(form, rng, [&form] { return durak::CardsOnTable(form) >= 2; });
    QApplication::processEvents();
    save(form.grab().toImage(), "durak-table-ru.png");
    form.MenuClick("L2");
    QApplication::processEvents();
    save(form.grab().toImage(), "durak-table-en.png");
    form.MenuClick("Inter");
    save(looks, "durak-looks.png");
    form.Game.Busy = false;
    form.close();
    fs::remove_all(files, ec);
    return ok ? 0 : 1;
}
