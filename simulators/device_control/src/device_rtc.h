#pragma once

#include "device_state.h"
#include "rtc_clock.h"

namespace qhn::device_sim {

// The RTC as the device state shows it: keeps "RTCTimer.0" to ".2" at the running time of day,
// and sets "RTCAlarmFired" when the clock passes the alarm time ("AlarmTimer") while the alarm
// is on ("RTCStatus"). The clock runs from the time SetRTCTimer set; a time written into the
// state by other means (a reset, the control API) holds still until then, so that tests read
// what they wrote. Used under the simulator's lock.
class DeviceRtc {
  public:
    using Clock = RtcClock::Clock;

    // Brings the state up to now.
    void sync(DeviceState& state, Clock::time_point now);
    // Runs the clock from the time in the state, after SetRTCTimer.
    void restart(DeviceState& state, Clock::time_point now);
    // After the alarm's time or switch changed: it may go off anew.
    static void rearmAlarm(DeviceState& state);
    Clock::time_point nextTick(Clock::time_point now) const { return clock_.nextTick(now); }

  private:
    void start(DeviceState& state, Clock::time_point now, bool running);
    void show(DeviceState& state, int32_t second);

    RtcClock clock_;
    bool running_ = false;
    int32_t shown_ = -1;  // second of the day last written into the state
};

// The device's RTC, process-wide; use it under the simulator's lock.
DeviceRtc& deviceRtc();

}  // namespace qhn::device_sim
