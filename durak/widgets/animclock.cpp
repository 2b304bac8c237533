#include "animclock.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace durak {
namespace {

class RealAnimClock final : public AnimClock {
public:
    void Sleep(int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void ProcessMessages() override {
        if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
    }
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
