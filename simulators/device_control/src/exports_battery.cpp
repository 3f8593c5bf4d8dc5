// Backup and smart battery.

#include "device_calls.h"
#include "device_control/qhn5876.h"

namespace sim = qhn::device_sim;
using sim::getIntegers;

// A single out reads the plain key, and a null pointer makes the call fail.
int32_t GetBackupBatteryStatus(int32_t* state) {
    return getIntegers("GetBackupBatteryStatus", "BackupBatteryStatus", {state});
}

// The battery values are live: applyIntegers refuses them, so they change only through raw writes
// to the state.
int32_t GetSmartBatteryVoltage(int32_t* millivolts) {
    return getIntegers("GetSmartBatteryVoltage", "SmartBatteryVoltage", {millivolts});
}

int32_t GetSmartBatteryTemperature(int32_t* celsius) {
    return getIntegers("GetSmartBatteryTemperature", "SmartBatteryTemperature", {celsius});
}

int32_t GetSmartBatteryCapacity(int32_t* percent) {
    return getIntegers("GetSmartBatteryCapacity", "SmartBatteryCapacity", {percent});
}
