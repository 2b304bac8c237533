#pragma once
// The clock of the card animations. Every animation step moves a card, repaints it at once
// and then sleeps; the few places of the game that let pending window messages through do
// that here too. Tests put their own clock in so animations run without waiting and every
// step and delay can be counted.

class QWidget;

namespace durak {

class AnimClock {
public:
    virtual ~AnimClock() = default;
    // Waits ms milliseconds (nothing for 0 or less). Window messages are not handled meanwhile.
    virtual void Sleep(int ms) = 0;
    // Lets pending window messages run (painting, input), then returns.
    virtual void ProcessMessages() = 0;
    // Waits for the next frame of the display the widget is shown on, so that each step of a
    // slide is on the screen for one frame. Window messages are not handled meanwhile. A clock
    // that does not wait (tests) does nothing here.
    virtual void NextFrame(const QWidget* shownOn) { (void)shownOn; }
};

// The frames of a display: a period from its refresh rate and absolute deadlines on it, so
// that the time spent drawing a step is part of its frame, not added to it. A wait sleeps
// until the deadline; it never spins.
class FramePacer {
public:
    // The frame period in nanoseconds for a refresh rate in hertz; a rate no display has
    // (not a number, below 20 or above 500) counts as 60.
    static long long PeriodNs(double refreshHz);
    // The moment to wait until for the next frame, given now and the period (nanoseconds on
    // a steady clock): one period after the last deadline, or one period from now when the
    // last frame is longer ago than a period (the first step of a slide).
    long long NextDeadline(long long nowNs, long long periodNs);

private:
    long long last_ = 0;
};

// A clock that never waits, for headless runs (tests, benchmarks, simulations): it only
// counts the sleeps, the milliseconds asked for, the frames and the message pumps.
class HeadlessAnimClock : public AnimClock {
public:
    void Sleep(int ms) override {
        ++sleeps;
        if (ms > 0) sleptMs += ms;
    }
    void ProcessMessages() override { ++pumps; }
    void NextFrame(const QWidget*) override { ++frames; }

    long long sleeps = 0;
    long long frames = 0;
    long long sleptMs = 0;
    long long pumps = 0;
};

// The clock in use: the real one unless a test has put its own in.
AnimClock& CurrentAnimClock();

// Puts a clock in use (nullptr puts the real one back) and gives the one used before.
AnimClock* SetAnimClock(AnimClock* clock);

// Puts a clock in use for the life of this object.
class ScopedAnimClock {
public:
    explicit ScopedAnimClock(AnimClock& clock) : previous_(SetAnimClock(&clock)) {}
    ~ScopedAnimClock() { SetAnimClock(previous_); }
    ScopedAnimClock(const ScopedAnimClock&) = delete;
    ScopedAnimClock& operator=(const ScopedAnimClock&) = delete;

private:
    AnimClock* previous_;
};

} // namespace durak
