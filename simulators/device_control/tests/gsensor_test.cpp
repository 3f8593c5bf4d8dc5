// The accelerometer's register file as the G-sensor page uses it.

#include "device_fixture.h"

namespace qhn::device_sim::test {
namespace {

using GsensorTest = DeviceTest;

int16_t axis(const uint8_t* bytes) { return static_cast<int16_t>(bytes[0] | bytes[1] << 8); }

TEST_F(GsensorTest, DeviceIdAndRegisterBlockRead) {
    uint8_t id[128] = {};
    ASSERT_EQ(GetGsensorData(0, id, 1), 1);
    EXPECT_EQ(id[0], 0xE5);
    uint8_t block[128] = {};
    ASSERT_EQ(GetGsensorData(29, block, 29), 1);
    EXPECT_EQ(block[44 - 29], 0x0A) << "BW_RATE resets to 100 Hz";
    EXPECT_EQ(block[29], 0) << "nothing past the block is written";
}

TEST_F(GsensorTest, MeasureBitMakesDataRegistersFollowTheAcceleration) {
    QHN5876Sim_SetState("Acceleration.0", -256);
    QHN5876Sim_SetState("Acceleration.1", 32767);
    QHN5876Sim_SetState("Acceleration.2", -32767);
    uint8_t data[7] = {};
    ASSERT_EQ(GetGsensorData(50, data, 6), 1);
    EXPECT_EQ(axis(data), 0) << "standby: no samples yet";

    const uint8_t measure = 0x0A;
    ASSERT_EQ(SetGsensorData(45, &measure, 1), 1);
    ASSERT_EQ(GetGsensorData(50, data, 6), 1);
    EXPECT_EQ(axis(data), -256);
    EXPECT_EQ(axis(data + 2), 32767);
    EXPECT_EQ(axis(data + 4), -32767);
    EXPECT_EQ(data[6], 0);
    uint8_t source = 0;
    ASSERT_EQ(GetGsensorData(48, &source, 1), 1);
    EXPECT_EQ(source & 0x80, 0x80) << "data ready";

    const uint8_t standby = 0x00;
    ASSERT_EQ(SetGsensorData(45, &standby, 1), 1);
    QHN5876Sim_SetState("Acceleration.0", 100);
    ASSERT_EQ(GetGsensorData(50, data, 2), 1);
    EXPECT_EQ(axis(data), -256) << "standby keeps the last sample";
}

TEST_F(GsensorTest, ReservedReadOnlyAndMissingRegistersRefuseAccess) {
    const uint8_t value[2] = {0xFF, 0xFF};
    uint8_t buffer[64] = {};
    EXPECT_NE(GetGsensorData(1, buffer, 1), 1) << "reserved";
    EXPECT_NE(GetGsensorData(0, buffer, 2), 1) << "reaches into the reserved block";
    EXPECT_NE(GetGsensorData(57, buffer, 2), 1) << "past the last register";
    EXPECT_NE(GetGsensorData(-1, buffer, 1), 1);
    EXPECT_NE(SetGsensorData(0, value, 1), 1) << "device id is read-only";
    EXPECT_NE(SetGsensorData(47, value, 2), 1) << "one writable, one not: nothing written";
    EXPECT_NE(SetGsensorData(10, value, 1), 1);
    EXPECT_EQ(state("GsensorData.47"), 0);
    EXPECT_EQ(state("GsensorData.0"), 0xE5);
}

}  // namespace
}  // namespace qhn::device_sim::test
