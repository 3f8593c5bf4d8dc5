#include "battery_model.h"

#include <algorithm>

namespace qhn::device_sim {
namespace {

constexpr int32_t kLowestCapacity = 15;
constexpr int32_t kHighestCapacity = 100;
// Voltage of an empty cell and what each percent of capacity adds, in mV; 100 % is 12.8 V.
constexpr int32_t kEmptyMillivolts = 11000;
constexpr int32_t kMillivoltsPerPercent = 18;
constexpr int32_t kVoltageJitter = 10;
// Temperature the cell settles at, in °C, and how much warmer it runs while charging.
constexpr int32_t kRestingCelsius = 31;
constexpr int32_t kChargingWarmth = 4;
constexpr int32_t kTemperatureStepOneIn = 50;

// One step of value towards target, at most one unit.
int32_t Towards(int32_t value, int32_t target) {
    return value + (target > value) - (target < value);
}

}  // namespace

void BatteryModel::advance(DeviceState& state, std::minstd_rand& random) {
    const bool ignitionOn = state.integer("IgnitionStatus").value_or(1) != 0;
    const bool weakSupply =
        state.integer("SupplyVoltage").value_or(kWeakSupplyMillivolts) < kWeakSupplyMillivolts;
    const bool charging = ignitionOn && !weakSupply;
    moveBackup(state, charging, ignitionOn && weakSupply);
    moveSmart(state, charging, random);
}

void BatteryModel::moveBackup(DeviceState& state, bool charging, bool weakSupply) {
    if (state.integer("BackupBatteryStatus").value_or(kNotFitted) == kNotFitted) return;
    BackupState reported = kDischarging;
    if (charging) {
        backupCharge_ = std::min(kBackupFull, backupCharge_ + kBackupChargePerStep);
        reported = backupCharge_ == kBackupFull ? kChargeFinished : kCharging;
    } else if (weakSupply) {
        reported = kChargeStopped;
    } else {
        backupCharge_ = std::max(0, backupCharge_ - kBackupDrainPerStep);
    }
    state.setInteger("BackupBatteryStatus", reported);
}

void BatteryModel::moveSmart(DeviceState& state, bool charging, std::minstd_rand& random) {
    int32_t capacity = state.integer("SmartBatteryCapacity").value_or(kHighestCapacity);
    if (std::uniform_int_distribution<int32_t>(1, kCapacityStepOneIn)(random) == 1) {
        // A capacity set outside the range by hand only moves back towards it.
        const int32_t moved = capacity + (charging ? 1 : -1);
        const bool inRange = capacity >= kLowestCapacity && capacity <= kHighestCapacity;
        capacity = inRange
                       ? std::clamp(moved, kLowestCapacity, kHighestCapacity)
                       : Towards(capacity, std::clamp(capacity, kLowestCapacity, kHighestCapacity));
        state.setInteger("SmartBatteryCapacity", capacity);
    }
    std::uniform_int_distribution<int32_t> jitter(-kVoltageJitter, kVoltageJitter);
    state.setInteger("SmartBatteryVoltage",
                     kEmptyMillivolts + kMillivoltsPerPercent * capacity + jitter(random));
    if (std::uniform_int_distribution<int32_t>(1, kTemperatureStepOneIn)(random) == 1) {
        const int32_t celsius = state.integer("SmartBatteryTemperature").value_or(kRestingCelsius);
        state.setInteger("SmartBatteryTemperature",
                         Towards(celsius, kRestingCelsius + (charging ? kChargingWarmth : 0)));
    }
}

}  // namespace qhn::device_sim
