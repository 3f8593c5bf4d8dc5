// The batteries of the simulated device as the vehicle's ignition and supply move them.

#include "battery_model.h"

#include <gtest/gtest.h>

namespace qhn::device_sim {
namespace {

// With the ignition on, the tests expect the first supply value to charge the batteries and the
// second to be too low for charging.
constexpr int32_t kStrongSupply = 12600;
constexpr int32_t kWeakSupply = 11000;

// The state, the model and the random generator last for one test, so charge carries over from one
// run() to the next. The fixed seed makes each test repeat the same sequence.
class BatteryModelTest : public ::testing::Test {
  protected:
    void run(int32_t steps, int32_t ignition, int32_t supply) {
        state.setInteger("IgnitionStatus", ignition);
        state.setInteger("SupplyVoltage", supply);
        for (int32_t i = 0; i < steps; ++i) model.advance(state, random);
    }
    int32_t backup() const { return *state.integer("BackupBatteryStatus"); }
    int32_t value(const char* key) const { return *state.integer(key); }

    DeviceState state;
    BatteryModel model;
    std::minstd_rand random{1};
};

TEST_F(BatteryModelTest, BackupBatteryFollowsIgnitionAndSupplyThroughItsChargeStates) {
    run(10, 1, kStrongSupply);
    EXPECT_EQ(backup(), BatteryModel::kChargeFinished) << "full from the factory";
    run(1, 1, kWeakSupply);
    EXPECT_EQ(backup(), BatteryModel::kChargeStopped);
    // Ignition off for a while: it discharges, then charges until full again.
    const int32_t drained = 2000;
    run(drained, 0, kStrongSupply);
    EXPECT_EQ(backup(), BatteryModel::kDischarging);
    // Steps needed to put back what was drained. If a step drained 1 and charged 2, 2000 drained
    // steps would need 1000. The earlier step on weak supply is not counted, since it is expected
    // to stop charging without draining.
    const int32_t refill =
        drained * BatteryModel::kBackupDrainPerStep / BatteryModel::kBackupChargePerStep;
    // One step short of full must still report charging, and the next step must finish, which pins
    // the exact point of the change.
    run(refill - 1, 1, kStrongSupply);
    EXPECT_EQ(backup(), BatteryModel::kCharging);
    run(1, 1, kStrongSupply);
    EXPECT_EQ(backup(), BatteryModel::kChargeFinished);
}

// Covers both an ignition-off run and a weak supply, as either would otherwise replace the status
// with discharging or stopped.
TEST_F(BatteryModelTest, ABackupBatteryNotFittedStaysSo) {
    state.setInteger("BackupBatteryStatus", BatteryModel::kNotFitted);
    run(100, 0, kStrongSupply);
    run(100, 1, kWeakSupply);
    EXPECT_EQ(backup(), BatteryModel::kNotFitted);
}

TEST_F(BatteryModelTest, SmartBatteryCapacityVoltageAndTemperatureMoveWithTheCharge) {
    state.setInteger("SmartBatteryCapacity", 50);
    state.setInteger("SmartBatteryTemperature", 31);
    run(30000, 1, kStrongSupply);  // 50 minutes charging
    const int32_t charged = value("SmartBatteryCapacity");
    EXPECT_GT(charged, 70);
    EXPECT_EQ(value("SmartBatteryTemperature"), 35) << "a charging cell runs warmer";
    // The expected voltage is linear in capacity: at 70 percent it is 11000 + 1260 = 12260, with
    // 10 either way allowed.
    EXPECT_NEAR(value("SmartBatteryVoltage"), 11000 + 18 * charged, 10);

    run(30000, 0, kStrongSupply);
    const int32_t discharged = value("SmartBatteryCapacity");
    EXPECT_LT(discharged, charged - 20);
    // Discharging must not take the capacity below 15, however long the ignition stays off.
    EXPECT_GE(discharged, 15);
    EXPECT_EQ(value("SmartBatteryTemperature"), 31);
    EXPECT_NEAR(value("SmartBatteryVoltage"), 11000 + 18 * discharged, 10);
}

// A value of 5 lies under the floor of 15. Even while discharging it must rise, but 600 steps may
// not carry it past the floor.
TEST_F(BatteryModelTest, CapacitySetOutsideItsRangeByHandOnlyCreepsBack) {
    state.setInteger("SmartBatteryCapacity", 5);
    run(600, 0, kStrongSupply);
    const int32_t capacity = value("SmartBatteryCapacity");
    EXPECT_GT(capacity, 5);
    EXPECT_LE(capacity, 15);
}

}  // namespace
}  // namespace qhn::device_sim
