/*
 * Derives the time of day from a set second plus the whole seconds elapsed since, so no counter
 * has to be advanced. set starts a new count, and passAlarm moves a mark over the seconds it has
 * already checked.
 */
#include "rtc_clock.h"

#include <algorithm>

namespace qhn::device_sim {
namespace {

int64_t modDay(int64_t seconds) {
    // The remainder keeps the sign of the dividend, so -1 has to be lifted to 86399.
    const int64_t rest = seconds % RtcClock::kSecondsPerDay;
    return rest < 0 ? rest + RtcClock::kSecondsPerDay : rest;
}

}  // namespace

int32_t secondOfDay(int32_t hour, int32_t minute, int32_t second) {
    return static_cast<int32_t>(modDay(int64_t{hour} * 3600 + int64_t{minute} * 60 + second));
}

void RtcClock::set(int32_t secondOfDay, Clock::time_point at) {
    setSecond_ = static_cast<int32_t>(modDay(secondOfDay));
    setAt_ = at;
    checkedTicks_ = 0;
}

int64_t RtcClock::ticksAt(Clock::time_point at) const {
    if (at <= setAt_) return 0;
    return std::chrono::duration_cast<std::chrono::seconds>(at - setAt_).count();
}

int32_t RtcClock::secondOfDay(Clock::time_point at) const {
    return static_cast<int32_t>(modDay(setSecond_ + ticksAt(at)));
}

RtcClock::Clock::time_point RtcClock::nextTick(Clock::time_point at) const {
    return setAt_ + std::chrono::seconds(ticksAt(at) + 1);
}

bool RtcClock::passAlarm(int32_t alarmSecond, Clock::time_point at) {
    const int64_t ticks = ticksAt(at);
    // The first unchecked tick at which the clock shows alarmSecond.
    const int64_t shownAtChecked = setSecond_ + checkedTicks_;
    // With 100 shown at the mark, alarm second 103 is 3 ticks ahead. Alarm second 100 gives 0,
    // which becomes a full day because that second is already checked.
    int64_t ahead = modDay(alarmSecond - shownAtChecked);
    if (ahead == 0) ahead = kSecondsPerDay;
    const bool passed = checkedTicks_ + ahead <= ticks;
    // An earlier instant must not move the mark back, or the same alarm could be reported twice.
    checkedTicks_ = std::max(checkedTicks_, ticks);
    return passed;
}

}  // namespace qhn::device_sim
