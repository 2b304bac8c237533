// Prints what the table's pictures cost at the sizes a player meets: loading the card
// library with every picture in all its sizes, laying the window out at a new scale (every
// card, back, desk tile and bar strip made again for the screen), and one repaint of the
// whole window with a game dealt. The last figure is measured at the design size, in a
// window of 1280 x 1024 and in a window maximised on a 2560 x 1440 screen. For comparison it
// also prints one card painted from a picture made for the view (a plain copy) and from its
// 4x picture resampled at every paint, as a card would be without the made picture.
//
//   durak_window_bench <libraries folder>

#include "animclock.h"
#include "btn3d.h"
#include "card.h"
#include "mainform.h"
#include "pixels.h"
#include "reslib.h"
#include "toolform.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

namespace {

template <typename F> double MillisecondsPerCall(int calls, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <libraries folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    namespace fs = std::filesystem;
    const fs::path libs = fs::absolute(argv[1]);
    if (!fs::is_directory(libs)) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 1;
    }
    const fs::path settings = fs::temp_directory_path() / "durak_window_bench";
    fs::create_directories(settings);

    std::mt19937 rng(1);
    durak::HeadlessAnimClock clock;
    durak::ScopedAnimClock useClock(clock);
    const durak::TForm1::Options o = durak::ToolOptions(libs, settings, [&rng](int n) {
        return static_cast<int>(rng() % static_cast<unsigned>(n));
    });
    durak::TForm1 form(o);
    form.resize(630, 450);
    form.show();
    form.FormActivate();
    if (form.Closing()) {
        std::fprintf(stderr, "start-up failed: %s\n", form.FailureText().c_str());
        return 1;
    }
    QTest::mouseClick(form.Buttons[2], Qt::LeftButton); // deal
    QApplication::processEvents();

    std::printf("loading the card library, all sizes:      %7.2f ms\n",
                MillisecondsPerCall(5, [&] { form.SetFacesAll(); }));

    struct Size {
        const char* what;
        QSize window;
    } const sizes[] = {
        {"design size", {630, 450}},
        {"1280 x 1024 window", {1280, 1024}},
        {"maximised on 2560 x 1440", {2560, 1440}},
    };
    form.resize(800, 600);
    for (const Size& s : sizes) {
        // Each size from the one before: a new scale, so every picture is made again.
        const double relayout = MillisecondsPerCall(1, [&] { form.resize(s.window); });
        const double repaint = MillisecondsPerCall(50, [&] { form.repaint(); });
        std::printf("%-26s scale %.2f: new layout %7.2f ms, repaint %6.2f ms\n", s.what,
                    form.View().S, relayout, repaint);
    }

    // One card at the maximised table's scale, painted from a picture made for the view and
    // from its 4x picture resampled at every paint.
    const double s = form.View().S;
    const durak::THotCard& dealt = *form.CardControl(1); // the six of spades
    const auto lib = durak::platform::ResLib::open("c36.dll", {libs});
    const auto big = lib ? lib->loadBitmap("6S_4X", durak::platform::kCardPictureCap)
                         : std::optional<durak::platform::Bitmap>();
    if (!big) {
        std::fprintf(stderr, "c36.dll holds no 6S_4X\n");
        return 1;
    }
    QImage fourfold = durak::ToQImage(*big);
    fourfold.setDevicePixelRatio(4.0);
    for (const bool made : {true, false}) {
        durak::TCard card;
        card.SetScale(s);
        card.SetFace(made ? dealt.Face() : fourfold);
        card.SetCardState(1);
        QImage target(card.size(), QImage::Format_RGB32);
        const double ms = MillisecondsPerCall(200, [&] { card.render(&target); });
        std::printf("one card at scale %.2f, %-24s %6.3f ms a paint\n", s,
                    made ? "made for the view:" : "4x resampled each paint:", ms);
    }
    form.Game.Busy = false;
    form.close();
    fs::remove_all(settings);
    return 0;
}
