// Power protection, delay times and RTC wake-up.

#include "device_calls.h"
#include "qhn5876.h"

namespace sim = qhn::device_sim;
using sim::getIntegers;
using sim::setIntegers;

int32_t GetPowerType(int32_t* type) { return getIntegers("GetPowerType", "PowerType", {type}); }

int32_t GetStartupShutdownOption(int32_t* level) {
    return getIntegers("GetStartupShutdownOption", "StartupShutdownOption", {level});
}

int32_t SetStartupShutdownOption(int32_t level) {
    return setIntegers("SetStartupShutdownOption", {{"StartupShutdownOption", level}});
}

int32_t GetDelayTimeOption(int32_t* powerOffDelay, int32_t* powerOnDelay, int32_t* delayOffSwitch,
                           int32_t* delayOnSwitch) {
    return getIntegers("GetDelayTimeOption", "DelayTimeOption",
                       {powerOffDelay, powerOnDelay, delayOffSwitch, delayOnSwitch});
}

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

int32_t SetRTCControl(int32_t alarmSwitch) {
    return setIntegers("SetRTCControl", {{"RTCStatus", alarmSwitch}});
}

int32_t SetRTCTimer(int32_t hour, int32_t minute, int32_t second) {
    return setIntegers("SetRTCTimer",
                       {{"RTCTimer.0", hour}, {"RTCTimer.1", minute}, {"RTCTimer.2", second}});
}

int32_t GetAlarmTimer(int32_t* hour, int32_t* minute, int32_t* second) {
    return getIntegers("GetAlarmTimer", "AlarmTimer", {hour, minute, second});
}

int32_t SetAlarmTimer(int32_t hour, int32_t minute, int32_t second) {
    return setIntegers(
        "SetAlarmTimer",
        {{"AlarmTimer.0", hour}, {"AlarmTimer.1", minute}, {"AlarmTimer.2", second}});
}
