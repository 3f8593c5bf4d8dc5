#include "device_rtc.h"

#include <string>

#include "device_fields.h"

namespace qhn::device_sim {
namespace {

constexpr const char* kRtcTime = "RTCTimer";
constexpr const char* kAlarmTime = "AlarmTimer";
constexpr const char* kAlarmSwitch = "RTCStatus";
constexpr const char* kAlarmFired = "RTCAlarmFired";

// Hour, minute and second under key.0 to key.2, as a second of the day.
int32_t secondOfDayIn(const DeviceState& state, const char* key) {
    const auto part = [&](int32_t index) {
        return state.integer(indexedKey(key, index)).value_or(0);
    };
    return secondOfDay(part(0), part(1), part(2));
}

}  // namespace

void DeviceRtc::sync(DeviceState& state, Clock::time_point now) {
    if (secondOfDayIn(state, kRtcTime) != shown_) start(state, now, false);
    if (!running_) return;
    // The clock counts the seconds passed whether the alarm is on or not, so switching it on
    // later never fires for a time already gone.
    const bool passed = clock_.passAlarm(secondOfDayIn(state, kAlarmTime), now);
    if (passed && state.integer(kAlarmSwitch) == 1) state.setInteger(kAlarmFired, 1);
    show(state, clock_.secondOfDay(now));
}

void DeviceRtc::restart(DeviceState& state, Clock::time_point now) { start(state, now, true); }

void DeviceRtc::start(DeviceState& state, Clock::time_point now, bool running) {
    clock_.set(secondOfDayIn(state, kRtcTime), now);
    running_ = running;
    show(state, clock_.secondOfDay(now));
}

void DeviceRtc::rearmAlarm(DeviceState& state) { state.setInteger(kAlarmFired, 0); }

void DeviceRtc::show(DeviceState& state, int32_t second) {
    state.setInteger(indexedKey(kRtcTime, 0), second / 3600);
    state.setInteger(indexedKey(kRtcTime, 1), second / 60 % 60);
    state.setInteger(indexedKey(kRtcTime, 2), second % 60);
    shown_ = second;
}

DeviceRtc& deviceRtc() {
    static DeviceRtc rtc;
    return rtc;
}

}  // namespace qhn::device_sim
