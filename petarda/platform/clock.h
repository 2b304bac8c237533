#pragma once

#include <cstdint>

namespace petarda {

// The millisecond clock that paces frames and the pictures between levels.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some start; wraps like a 32-bit tick count, so compare differences.
    virtual std::uint32_t ticks() = 0;
    // Returns once ticks() - since >= ms (unsigned difference).
    virtual void waitSince(std::uint32_t since, std::uint32_t ms) = 0;
    // The wait before a frame; the same as waitSince, apart for clocks that watch the pacing.
    virtual void waitFrame(std::uint32_t since, std::uint32_t ms) { waitSince(since, ms); }
};

// Wall-clock time. Waiting sleeps until the very moment the tick count reaches its goal, with
// an absolute deadline on the monotonic clock: the frame period keeps to a small fraction of a
// millisecond without spinning, so the processor rests between frames.
class RealClock : public Clock {
public:
    std::uint32_t ticks() override;
    void waitSince(std::uint32_t since, std::uint32_t ms) override;
};

// Time that moves only when waited on: headless runs and tests finish at once.
class ManualClock : public Clock {
public:
    std::uint32_t ticks() override { return now_; }
    void waitSince(std::uint32_t since, std::uint32_t ms) override;
    void advance(std::uint32_t ms) { now_ += ms; }

private:
    std::uint32_t now_ = 1000;
};

} // namespace petarda
