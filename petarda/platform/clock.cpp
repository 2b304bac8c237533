#include "clock.h"

#include <cerrno>
#include <ctime>

#include <sys/prctl.h>

namespace petarda {

namespace {

// Nanoseconds on the monotonic clock, which is also what the absolute sleep waits on.
std::int64_t monotonicNanos() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

const std::int64_t kStart = monotonicNanos();

} // namespace

std::uint32_t RealClock::ticks() {
    return static_cast<std::uint32_t>((monotonicNanos() - kStart) / 1000000);
}

void RealClock::waitSince(std::uint32_t since, std::uint32_t ms) {
    // A sleeping thread is woken up to 50 us late by default, so that the system may gather
    // wake-ups; the frames want their moment. Set once for each thread that waits.
    thread_local const bool exactWakeUp = prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL) == 0;
    (void)exactWakeUp;
    for (;;) {
        const std::int64_t now = monotonicNanos() - kStart;
        const auto nowTicks = static_cast<std::uint32_t>(now / 1000000);
        const std::uint32_t passed = nowTicks - since;
        if (passed >= ms) return;
        // The moment the tick count becomes since + ms: the start of that millisecond.
        const std::int64_t goal = kStart + (now / 1000000 + (ms - passed)) * 1000000;
        timespec until{static_cast<time_t>(goal / 1000000000),
                       static_cast<long>(goal % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
    }
}

void ManualClock::waitSince(std::uint32_t since, std::uint32_t ms) {
    const std::uint32_t passed = now_ - since;
    if (passed < ms) now_ += ms - passed;
}

} // namespace petarda
