// Power protection, delay times and RTC wake-up.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "device_calls.h"
#include "device_control/qhn5876.h"
#include "device_rtc.h"

namespace sim = qhn::device_sim;
using sim::getIntegers;
using sim::setIntegers;

namespace {

// What a change of the RTC or of its alarm does once its values are stored.
using RtcChange = void (*)(sim::DeviceRtc& rtc, sim::DeviceState& state,
                           sim::DeviceRtc::Clock::time_point now);

// Stores RTC or alarm values as setIntegers does. The clock catches up first, so that the
// seconds already passed count under the settings they passed under.
int32_t setRtcValues(const char* function,
                     std::initializer_list<std::pair<const char*, int32_t>> values,
                     RtcChange changed) {
    // Arguments and writes are prepared before the call, so the lambda only has to use them.
    sim::CallArguments arguments;
    std::vector<std::pair<std::string, int32_t>> writes;
    for (const auto& [key, value] : values) {
        arguments.number(value);
        writes.emplace_back(key, value);
    }
    const auto store = [&](sim::DeviceState& state) {
        // One reading of the time serves both the catch-up and the change, so no moment is lost or
        // counted twice between them.
        const auto now = sim::DeviceRtc::Clock::now();
        sim::DeviceRtc& rtc = sim::deviceRtc();
        rtc.sync(state, now);
        // On a refused value the change step is skipped: the clock keeps running and the alarm
        // flag is not cleared. The catch-up has still taken place.
        if (!state.applyIntegers(writes)) return false;
        changed(rtc, state, now);
        return true;
    };
    return sim::Simulator::instance().call(function, arguments, sim::Needs::Connection, store);
}

// Needs the new time already in the state, because restart reads RTCTimer from there and sets the
// clock running from it.
void restartClock(sim::DeviceRtc& rtc, sim::DeviceState& state,
                  sim::DeviceRtc::Clock::time_point now) {
    rtc.restart(state, now);
}

// Gives the static method the signature of RtcChange; clearing the flag needs neither the clock
// nor the time.
void rearmAlarm(sim::DeviceRtc&, sim::DeviceState& state, sim::DeviceRtc::Clock::time_point) {
    sim::DeviceRtc::rearmAlarm(state);
}

}  // namespace

int32_t GetPowerType(int32_t* type) { return getIntegers("GetPowerType", "PowerType", {type}); }

int32_t GetStartupShutdownOption(int32_t* level) {
    return getIntegers("GetStartupShutdownOption", "StartupShutdownOption", {level});
}

int32_t SetStartupShutdownOption(int32_t level) {
    return setIntegers("SetStartupShutdownOption", {{"StartupShutdownOption", level}});
}

// The outs follow the key indexes: the two delays are .0 and .1, the two switches .2 and .3.
int32_t GetDelayTimeOption(int32_t* powerOffDelay, int32_t* powerOnDelay, int32_t* delayOffSwitch,
                           int32_t* delayOnSwitch) {
    return getIntegers("GetDelayTimeOption", "DelayTimeOption",
                       {powerOffDelay, powerOnDelay, delayOffSwitch, delayOnSwitch});
}

// The parameters pair each delay with its switch, unlike the getter, so the keys are named one by
// one in the order 0, 2, 1, 3. Sorting either list alone would swap a delay with a switch.
int32_t SetDelayTimeOption(int32_t powerOffDelay, int32_t delayOffSwitch, int32_t powerOnDelay,
                           int32_t delayOnSwitch) {
    return setIntegers("SetDelayTimeOption", {{"DelayTimeOption.0", powerOffDelay},
                                              {"DelayTimeOption.2", delayOffSwitch},
                                              {"DelayTimeOption.1", powerOnDelay},
                                              {"DelayTimeOption.3", delayOnSwitch}});
}

int32_t GetRTCStatus(int32_t* alarmSwitch) {
    return getIntegers("GetRTCStatus", "RTCStatus", {alarmSwitch});
}

// Clears the alarm flag on each successful call, even if the switch already had this value.
int32_t SetRTCControl(int32_t alarmSwitch) {
    return setRtcValues("SetRTCControl", {{"RTCStatus", alarmSwitch}}, rearmAlarm);
}

// The clock runs on from the time set.
int32_t SetRTCTimer(int32_t hour, int32_t minute, int32_t second) {
    // An hour of 24 is refused as a whole, and the clock runs on from its old time. Setting the
    // clock does not clear an alarm that has gone off.
    return setRtcValues("SetRTCTimer",
                        {{"RTCTimer.0", hour}, {"RTCTimer.1", minute}, {"RTCTimer.2", second}},
                        restartClock);
}

int32_t GetAlarmTimer(int32_t* hour, int32_t* minute, int32_t* second) {
    return getIntegers("GetAlarmTimer", "AlarmTimer", {hour, minute, second});
}

// The three parts are stored together, so the alarm cannot end up with a new hour and an old
// minute.
int32_t SetAlarmTimer(int32_t hour, int32_t minute, int32_t second) {
    return setRtcValues(
        "SetAlarmTimer",
        {{"AlarmTimer.0", hour}, {"AlarmTimer.1", minute}, {"AlarmTimer.2", second}}, rearmAlarm);
}
