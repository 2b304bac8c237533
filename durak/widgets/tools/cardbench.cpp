// Prints how long the card's pixel work and animation bookkeeping take: the hot tint and a
// quarter turn of face-sized pictures, and whole slides with a clock that does not wait.
// The tint runs at every mouse entry and the turns at every deal, so both should stay far
// below a millisecond.

#include "animclock.h"
#include "card.h"
#include "pixels.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

using namespace durak;

namespace {

template <typename F> double MicrosecondsPerCall(int calls, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    for (const QSize size : {QSize(59, 80), QSize(71, 96), QSize(142, 192)}) {
        QImage face(size, QImage::Format_BGR888);
        face.fill(QColor(240, 230, 200));
        QImage sink;
        const double tint = MicrosecondsPerCall(2000, [&] { sink = TintBitmap(face, clYellow); });
        const double turn = MicrosecondsPerCall(2000, [&] {
            QImage copy = face;
            RotateBitmap(copy, 90);
            sink = copy;
        });
        std::printf("%dx%d picture: tint %.1f us, quarter turn %.1f us\n", size.width(),
                    size.height(), tint, turn);
    }

    HeadlessAnimClock clock;
    ScopedAnimClock useClock(clock);
    QWidget table;
    table.resize(640, 480);
    table.show();
    QCoreApplication::processEvents();
    THotCard card(&table);
    QImage face(59, 80, QImage::Format_BGR888);
    face.fill(Qt::white);
    card.SetFace(face);
    card.SetBack(face);
    card.SetCard(17, 1);
    card.show();
    int slides = 0;
    const double slide = MicrosecondsPerCall(200, [&] {
        card.MoveTo(slides % 2 ? 0 : 500, slides % 2 ? 0 : 300, 0, 40, false);
        ++slides;
    });
    std::printf("shown slide over 583 px at 40 px a step (%lld steps so far): %.1f us each\n",
                clock.sleeps, slide);
    clock.sleeps = 0;
    const double turning = MicrosecondsPerCall(200, [&] {
        card.MoveTurning(slides % 2 ? 0 : 500, slides % 2 ? 0 : 300, 0, 40);
        ++slides;
    });
    std::printf("shown turning slide, same way (%lld steps): %.1f us each\n", clock.sleeps,
                turning);
    return 0;
}
