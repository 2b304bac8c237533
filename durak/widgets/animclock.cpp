/*
 * Provides the real animation clock and the shared switch between it and a clock a test installs.
 * The real clock sleeps the thread, pumps Qt events only when an application exists, and paces
 * frames with FramePacer deadlines taken from the refresh rate of the widget's screen. One pointer
 * starts at the real clock, and SetAnimClock returns it there on nullptr.
 */
#include "animclock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <thread>

namespace durak {

long long FramePacer::PeriodNs(double refreshHz) {
    if (!std::isfinite(refreshHz) || refreshHz < 20 || refreshHz > 500) refreshHz = 60;
    // At 60 Hz this gives llround(1e9 / 60) = 16,666,667 ns; at 144 Hz it gives 6,944,444 ns.
    return std::llround(1e9 / refreshHz);
}

long long FramePacer::NextDeadline(long long nowNs, long long periodNs) {
    const long long next = last_ + periodNs;
    // With period 16,666,667 and last_ 100,000,000, now 110,000,000 gives 116,666,667, while now
    // 200,000,000 gives 216,666,667. The first call starts from now. The deadline is never before
    // now.
    last_ = nowNs - last_ > periodNs ? nowNs + periodNs : next;
    return last_;
}

namespace {

class RealAnimClock final : public AnimClock {
public:
    void Sleep(int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void ProcessMessages() override {
        if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
    }
    void NextFrame(const QWidget* shownOn) override {
        // The period of the screen the window is on; a widget not shown, or no screen at all,
        // paces at 60 frames a second.
        const QScreen* screen = shownOn != nullptr ? shownOn->screen() : nullptr;
        // primaryScreen needs a QGuiApplication; a bare QCoreApplication, or no application at
        // all, leaves screen null and the rate at 60.
        if (screen == nullptr && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            screen = QGuiApplication::primaryScreen();
        const long long period = FramePacer::PeriodNs(screen ? screen->refreshRate() : 60.0);
        using Clock = std::chrono::steady_clock;
        const long long now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
                .count();
        const long long deadline = pacer_.NextDeadline(now, period);
        // The deadline counts nanoseconds on the same steady clock as now, so it converts back
        // into that clock's time_point.
        std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(deadline)));
    }

private:
    FramePacer pacer_;
};

RealAnimClock realClock;
AnimClock* current = &realClock;

} // namespace

AnimClock& CurrentAnimClock() {
    return *current;
}

AnimClock* SetAnimClock(AnimClock* clock) {
    AnimClock* previous = current;
    current = clock != nullptr ? clock : &realClock;
    return previous;
}

} // namespace durak
