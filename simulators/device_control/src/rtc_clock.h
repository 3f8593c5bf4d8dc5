#pragma once

#include <chrono>
#include <cstdint>

namespace qhn::device_sim {

// The device's real-time clock and its daily alarm, over a steady clock: the time of day counts
// whole seconds from the time it was last set to, wrapping at midnight, and the alarm is reached
// when the count passes the alarm's second of the day. Instants are passed in, so the arithmetic
// runs the same on any clock.
class RtcClock {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr int32_t kSecondsPerDay = 24 * 60 * 60;

    // From `at` on, the clock shows secondOfDay (taken modulo a day); no alarm is due for the
    // time before.
    void set(int32_t secondOfDay, Clock::time_point at);
    int32_t secondOfDay(Clock::time_point at) const;
    // When the clock next moves on to a new second after `at`.
    Clock::time_point nextTick(Clock::time_point at) const;
    // Whether the clock showed alarmSecond at some second it reached since the last call (or the
    // last set), up to `at`; those seconds count as checked afterwards.
    bool passAlarm(int32_t alarmSecond, Clock::time_point at);

  private:
    int64_t ticksAt(Clock::time_point at) const;

    int32_t setSecond_ = 0;
    Clock::time_point setAt_{};
    int64_t checkedTicks_ = 0;  // whole seconds since setAt_ already checked for the alarm
};

// Second of the day of a time; hours, minutes and seconds outside their ranges carry over.
int32_t secondOfDay(int32_t hour, int32_t minute, int32_t second);

}  // namespace qhn::device_sim
