#pragma once

#include <chrono>
#include <cstdint>

namespace eng {

// Real time and the wall clock, injectable so tests can move time without waiting.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the engine started.
    virtual double real_seconds() const = 0;
    // The current wall-clock time (UTC).
    virtual std::chrono::system_clock::time_point now() const = 0;
    // Offset of local time from UTC at `t`, in seconds.
    virtual int64_t local_offset_seconds(std::chrono::system_clock::time_point t) const;
    // Called by the headless frame loop with each frame's step.
    virtual void advance(double seconds) { (void)seconds; }
};

class SystemClock : public Clock {
  public:
    SystemClock();
    double real_seconds() const override;
    std::chrono::system_clock::time_point now() const override;

  private:
    std::chrono::steady_clock::time_point start_;
};

// Moves only when told: by the headless frame loop, or by a test.
class ManualClock : public Clock {
  public:
    explicit ManualClock(
        std::chrono::system_clock::time_point wall = std::chrono::system_clock::time_point{} +
                                                     std::chrono::hours(24 * 365 * 56))
        : wall_(wall) {}
    double real_seconds() const override { return real_; }
    std::chrono::system_clock::time_point now() const override {
        return wall_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(real_));
    }
    int64_t local_offset_seconds(std::chrono::system_clock::time_point) const override {
        return local_offset_;
    }
    void advance(double seconds) override { real_ += seconds; }
    void set_wall(std::chrono::system_clock::time_point wall) {
        wall_ = wall - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(real_));
    }
    void set_local_offset(int64_t seconds) { local_offset_ = seconds; }

  private:
    std::chrono::system_clock::time_point wall_;
    double real_ = 0.0;
    int64_t local_offset_ = 0;
};

}  // namespace eng
