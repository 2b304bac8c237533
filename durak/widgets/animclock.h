#pragma once
// The clock of the card animations. Every animation step moves a card, repaints it at once
// and then sleeps; the few places of the game that let pending window messages through do
// that here too. Tests put their own clock in so animations run without waiting and every
// step and delay can be counted.

namespace durak {

class AnimClock {
public:
    virtual ~AnimClock() = default;
    // Waits ms milliseconds (nothing for 0 or less). Window messages are not handled meanwhile.
    virtual void Sleep(int ms) = 0;
    // Lets pending window messages run (painting, input), then returns.
    virtual void ProcessMessages() = 0;
};

// A clock that never waits, for headless runs (tests, benchmarks, simulations): it only
// counts the sleeps, the milliseconds asked for and the message pumps.
class HeadlessAnimClock : public AnimClock {
public:
    void Sleep(int ms) override {
        ++sleeps;
        if (ms > 0) sleptMs += ms;
    }
    void ProcessMessages() override { ++pumps; }

    long long sleeps = 0;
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
