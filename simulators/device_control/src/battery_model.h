#pragma once

#include <cstdint>
#include <random>

#include "device_state.h"

namespace qhn::device_sim {

// The backup battery and the smart battery of a vehicle, one 100 ms step at a time.
// Both charge while the ignition is on and the supply is strong enough, and discharge while
// it is off. The backup battery reports "charging" until full, then "charged"; on a weak
// supply charging stops; a backup battery reported as not fitted (state 0) stays so. The smart
// battery's capacity follows the charge slowly, its voltage follows its capacity and its
// temperature rises a little while it charges.
class BatteryModel {
  public:
    // Backup battery states as the device reports them.
    enum BackupState : int32_t {
        kNotFitted = 0,
        kChargeFinished = 1,
        kCharging = 2,
        kDischarging = 3,
        kChargeStopped = 4,
    };
    // Below this supply the backup battery does not charge.
    static constexpr int32_t kWeakSupplyMillivolts = 11500;
    // Charge of the backup battery when full, and what a step adds or takes.
    static constexpr int32_t kBackupFull = 10000;
    static constexpr int32_t kBackupChargePerStep = 4;
    static constexpr int32_t kBackupDrainPerStep = 1;
    // The smart battery's capacity moves 1 % in this many steps, on average.
    static constexpr int32_t kCapacityStepOneIn = 300;

    void advance(DeviceState& state, std::minstd_rand& random);

  private:
    void moveBackup(DeviceState& state, bool charging, bool weakSupply);
    void moveSmart(DeviceState& state, bool charging, std::minstd_rand& random);

    int32_t backupCharge_ = kBackupFull;
};

}  // namespace qhn::device_sim
