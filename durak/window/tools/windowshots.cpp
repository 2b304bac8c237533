// Plays a game in the main window with a scripted player and saves pictures of the window
// at several moments, for a look at the table as a player sees it. Runs offscreen (or on any
// display) in a folder that holds the resource libraries.
//
//   durak_window_shots <libraries folder> <output folder> [seed]

#include "animclock.h"
#include "btn3d.h"
#include "card.h"
#include "mainform.h"
#include "selfplay.h"
#include "toolform.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <random>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <libraries folder> <output folder> [seed]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    namespace fs = std::filesystem;
    const fs::path out = fs::absolute(argv[2]);
    fs::create_directories(out);
    const fs::path libs = fs::absolute(argv[1]);
    if (!fs::is_directory(libs)) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 1;
    }
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u;
    std::mt19937 rng(seed);

    durak::HeadlessAnimClock clock;
    durak::ScopedAnimClock useClock(clock);
    // The settings and champions files in the output folder: the player's own stay alone.
    durak::TForm1::Options o = durak::ToolOptions(
        libs, out, [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); });
    o.CoverMenuAnswer = [](int, const std::vector<durak::CoverMenuItem>& items) {
        return items.empty() ? -1 : items.back().Tag;
    };
    o.Random = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    durak::TForm1 form(o);
    form.resize(800, 600);
    form.show();
    form.FormActivate();
    if (form.Closing()) {
        std::fprintf(stderr, "start-up failed: %s\n", form.FailureText().c_str());
        return 1;
    }
    form.Game.Arul = 1 | 2; // hot cards, transfer variant
    int shot = 0;
    auto save = [&](const char* what) {
        QApplication::processEvents();
        char file[64];
        std::snprintf(file, sizeof file, "window_%02d_%s.png", ++shot, what);
        form.grab().save(QString::fromStdString((out / file).string()));
        std::printf("%s\n", (out / file).c_str());
    };
    save("start");
    {
        // The menu pictures side by side, four times their size.
        const char* names[] = {"N8", "N7", "N2", "N3", "Inter", "N5", "F0", "F1", "F8", "F9"};
        QImage strip(10 * 64, 64, QImage::Format_RGB32);
        strip.fill(Qt::white);
        QPainter p(&strip);
        for (int i = 0; i < 10; ++i)
            p.drawPixmap(i * 64, 0, 64, 64, form.Action(names[i])->icon().pixmap(32, 32));
        p.end();
        strip.save(QString::fromStdString((out / "window_menu_pictures.png").string()));
    }
    QTest::mouseClick(form.Buttons[2], Qt::LeftButton);
    save("dealt");
    // Leaves the hot tint showing on the card about to be played.
    PlayScripted(form, rng, [&form] { return CardsOnTable(form) >= 2; });
    if (form.Game.Result() == 0) save("table");
    PlayScripted(form, rng, [] { return false; });
    save("end");
    form.MenuClick("L2");
    form.MenuClick("F9");
    save("english_rainbow");
    form.MenuClick("F4");
    form.MenuClick("N8");
    QTest::mouseClick(form.Buttons[2], Qt::LeftButton);
    save("desk4_dealt");
    form.resize(1024, 740);
    save("resized");
    // The whole screen, as a maximised window would be on it: the table fitted to the
    // window, then at its actual size.
    if (const QScreen* screen = form.screen()) {
        form.resize(screen->availableGeometry().size());
        save("screen_fitted");
        form.MenuClick("FitWindow");
        save("screen_actual_size");
    }
    form.Game.Busy = false;
    form.close();
    return 0;
}
