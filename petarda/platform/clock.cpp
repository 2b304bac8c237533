#include "clock.h"

#include <chrono>
#include <thread>

namespace petarda {

std::uint32_t RealClock::ticks() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void RealClock::waitSince(std::uint32_t since, std::uint32_t ms) {
    for (;;) {
        const std::uint32_t passed = ticks() - since;
        if (passed >= ms) return;
        const std::uint32_t left = ms - passed;
        if (left > 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(left - 1));
        else
            std::this_thread::yield();
    }
}

void ManualClock::waitSince(std::uint32_t since, std::uint32_t ms) {
    const std::uint32_t passed = now_ - since;
    if (passed < ms) now_ += ms - passed;
}

} // namespace petarda
