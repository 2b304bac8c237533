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
};

// Wall-clock time. Waiting sleeps until about a millisecond before the moment and spins only
// the rest, which keeps the frame period exact without burning a whole core.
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
