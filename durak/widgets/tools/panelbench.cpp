// Prints how long the table panel takes to paint in each of its looks, with the strip
// rebuilt (after a change of look or size) and with the strip cached, and how long the two
// fill routines take on a strip and on a large picture.
//
//   durak_panel_bench [rounds]

#include "orbpanel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace durak;

namespace {

// Average time of one call in microseconds; rounds must be above zero, which main keeps by
// clamping and by the rounds / 10 + 1 counts.
double MicrosPerRound(int rounds, const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) work();
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / rounds;
}

// A 127 by 16 picture whose red repeats every 40 columns and whose green rises by 3 per row, used
// for the picture look.
QImage Bar() {
    QImage image(127, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 127; ++x) image.setPixel(x, y, qRgb(150 + x % 40, 90 + y * 3, 40));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, so the count is raised to at least 1; without an
    // argument 200 rounds run.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    TOrbPanel panel;
    panel.resize(622, 315); // the table at the window's usual size
    panel.SetTopColor(RGB(0, 90, 40));
    panel.SetBottomColor(RGB(0, 30, 10));
    QImage target(622, 315, QImage::Format_RGB32);
    // Each paint renders the whole panel into the same offscreen 622 by 315 picture.
    auto paint = [&] { panel.render(&target); };

    std::printf("table panel 622 x 315, %d rounds, microseconds per paint\n", rounds);
    struct Look {
        const char* name;
        std::function<void()> choose;
        std::function<void()> invalidate;
    };
    // Each look has a call that selects it and a setter called before every timed paint of the
    // second figure, while the first figure repeats paints with nothing changed.
    const Look looks[] = {
        {"plain", [&] { panel.SetFillMode(0); }, [&] { panel.SetFillMode(0); }},
        {"gradient", [&] { panel.SetFillMode(1); }, [&] { panel.SetTopColor(RGB(0, 90, 40)); }},
        {"rainbow", [&] { panel.SetFillMode(3); }, [&] { panel.SetBright(0); }},
        {"picture", [&] { panel.SetPicture(Bar()); }, [&] { panel.SetBColor(clWhite); }},
    };
    for (const auto& look : looks) {
        look.choose();
        // One paint before timing, so the cached figure does not include the first build after
        // choosing the look.
        paint();
        const double cached = MicrosPerRound(rounds, paint);
        const double rebuilt = MicrosPerRound(rounds, [&] {
            look.invalidate();
            paint();
        });
        std::printf("  %-9s cached %8.1f   strip rebuilt %8.1f\n", look.name, cached, rebuilt);
    }

    QImage strip(128, 311, QImage::Format_BGR888);
    QImage large(1920, 1080, QImage::Format_BGR888);
    std::printf("fill routines, microseconds per fill\n");
    std::printf("  gradient 128 x 311   %8.1f\n",
                MicrosPerRound(rounds, [&] { TOrbPanel::FillGradient(clBlack, clWhite, strip); }));
    std::printf("  rainbow  128 x 311   %8.1f\n",
                MicrosPerRound(rounds, [&] { TOrbPanel::FillRainbow(3, strip); }));
    // The full-size picture is filled rounds / 10 + 1 times, 21 times with the default 200 rounds,
    // to keep the run short.
    std::printf("  gradient 1920 x 1080 %8.1f\n", MicrosPerRound(rounds / 10 + 1, [&] {
                    TOrbPanel::FillGradient(clBlack, clWhite, large);
                }));
    std::printf("  rainbow  1920 x 1080 %8.1f\n",
                MicrosPerRound(rounds / 10 + 1, [&] { TOrbPanel::FillRainbow(-4, large); }));
    return 0;
}
