// The accelerometer's register map as the G-sensor page reaches it through the library.

#include <climits>
#include <cstring>

#include "device_fixture.h"

namespace qhn::device_sim::test {
namespace {

using GsensorTest = DeviceTest;

// Low byte first. The detour through uint16_t gives the sign its place: bytes 0x00 and 0xFF make
// 0xFF00, which reads as -256.
int16_t axis(const uint8_t* bytes) {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
}

// A failed ASSERT marks the test as failed but leaves only this helper, not the test that called
// it.
void writeRegister(int32_t number, uint8_t value) {
    ASSERT_EQ(SetGsensorData(number, &value, 1), 1) << number;
}

TEST_F(GsensorTest, DeviceIdAndRegisterBlockRead) {
    uint8_t id[128] = {};
    ASSERT_EQ(GetGsensorData(0, id, 1), 1);
    EXPECT_EQ(id[0], 0xE5);
    uint8_t block[128] = {};
    // Covers registers 29 to 57, so register n lands at index n - 29 and index 29 is the first
    // byte beyond.
    ASSERT_EQ(GetGsensorData(29, block, 29), 1);
    EXPECT_EQ(block[44 - 29], 0x0A) << "BW_RATE resets to 100 Hz";
    EXPECT_EQ(block[48 - 29], 0x02) << "INT_SOURCE resets to watermark";
    EXPECT_EQ(block[45 - 29], 0x00) << "POWER_CTL resets to standby";
    EXPECT_EQ(block[29], 0) << "nothing past the block is written";
}

TEST_F(GsensorTest, MeasureBitMakesDataRegistersFollowTheAcceleration) {
    QHN5876Sim_SetState("Acceleration.0", -256);
    QHN5876Sim_SetState("Acceleration.1", 300);
    QHN5876Sim_SetState("Acceleration.2", -17);
    // Three axes of two bytes each, from register 50 on. The seventh byte is a guard that must
    // stay 0.
    uint8_t data[7] = {};
    ASSERT_EQ(GetGsensorData(50, data, 6), 1);
    EXPECT_EQ(axis(data), 0) << "standby: no samples yet";

    // Bit 0x08 starts measuring; from here on the data registers follow the acceleration set
    // above.
    writeRegister(45, 0x0A);
    ASSERT_EQ(GetGsensorData(50, data, 6), 1);
    EXPECT_EQ(axis(data), -256);
    EXPECT_EQ(axis(data + 2), 300);
    EXPECT_EQ(axis(data + 4), -17);
    EXPECT_EQ(data[6], 0);
    uint8_t source = 0;
    ASSERT_EQ(GetGsensorData(48, &source, 1), 1);
    EXPECT_EQ(source & 0x80, 0x80) << "data ready";

    writeRegister(45, 0x00);
    // Changed only after the return to standby, so the read must still give -256 and not 100.
    QHN5876Sim_SetState("Acceleration.0", 100);
    ASSERT_EQ(GetGsensorData(50, data, 2), 1);
    EXPECT_EQ(axis(data), -256) << "standby keeps the last sample";
}

TEST_F(GsensorTest, DataFormatSetsResolutionRangeAndJustification) {
    struct Case {
        uint8_t format;
        int32_t acceleration;  // 256 = 1 g
        int16_t counts;
    };
    // The low two bits pick the range, 0x08 full resolution and 0x04 left justification. At 10
    // bits a wider range divides: 3000 / 8 = 375 for 0x03. Values are clamped before they are
    // shifted: with 0x0F, -5000 becomes -4096 and then, moved up 3 bits, -32768. With 0x04 the
    // shift is 6 bits, so 256 gives 16384.
    const Case cases[] = {
        {0x00, 256, 256},   {0x00, 600, 511},      {0x00, -600, -512},    // 10 bits, +-2 g
        {0x01, 256, 128},   {0x02, -256, -64},     {0x03, 256, 32},       // 10 bits, wider ranges
        {0x03, 3000, 375},  {0x03, 20000, 511},                           // +-16 g saturates
        {0x08, 256, 256},   {0x08, 600, 511},                             // full resolution +-2 g
        {0x0B, 3000, 3000}, {0x0B, 5000, 4095},    {0x0B, -5000, -4096},  // full resolution +-16 g
        {0x04, 256, 16384}, {0x04, -1, -64},                              // left-justified 10 bits
        {0x0F, 256, 2048},  {0x0F, -5000, -32768},                        // left-justified 13 bits
    };
    // Without measuring, the data registers would keep their old sample whatever the format.
    writeRegister(45, 0x08);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "format " << int{c.format} << ", " << c.acceleration);
        writeRegister(49, c.format);
        ASSERT_EQ(QHN5876Sim_SetState("Acceleration.0", c.acceleration), 1);
        uint8_t data[2] = {};
        ASSERT_EQ(GetGsensorData(50, data, 2), 1);
        EXPECT_EQ(axis(data), c.counts);
    }
}

TEST_F(GsensorTest, WritesLeaveReadOnlyRegistersAsTheyAre) {
    const uint8_t ones[3] = {0xFF, 0xFF, 0xFF};
    EXPECT_EQ(SetGsensorData(0, ones, 1), 1) << "the device ignores it";
    EXPECT_EQ(state("GsensorData.0"), 0xE5);
    // Spans 47 to 49 with the read-only 48 in the middle. The write succeeds as a whole and skips
    // just that register.
    EXPECT_EQ(SetGsensorData(47, ones, 3), 1);
    EXPECT_EQ(state("GsensorData.47"), 0xFF) << "INT_MAP is written";
    EXPECT_EQ(state("GsensorData.48"), 0x02) << "INT_SOURCE is not";
    EXPECT_EQ(state("GsensorData.49"), 0xFF) << "DATA_FORMAT is written";
    EXPECT_EQ(SetGsensorData(50, ones, 1), 1);
    EXPECT_EQ(state("GsensorData.50"), 0);
}

TEST_F(GsensorTest, RangesOutsideTheMapFailAndTouchNothing) {
    struct Case {
        int32_t first;
        int32_t count;
    };
    // The map consists of register 0 and of 29 to 57. {0, 2} runs into the gap and {57, 2} past
    // the end. {INT_MAX, 1} and {29, INT_MAX} would overflow if first and count were simply added
    // in 32 bits.
    const Case cases[] = {
        {1, 1},  {28, 1},  {0, 2},  {28, 2},      {57, 2},       {58, 1},      {-1, 1},
        {29, 0}, {29, -1}, {0, 58}, {INT_MAX, 1}, {29, INT_MAX}, {INT_MIN, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << ", " << c.count);
        uint8_t buffer[64];
        std::memset(buffer, 0xAA, sizeof buffer);
        EXPECT_NE(GetGsensorData(c.first, buffer, c.count), 1);
        EXPECT_EQ(std::count(buffer, buffer + sizeof buffer, 0xAA), 64) << "buffer untouched";
        std::memset(buffer, 0x5A, sizeof buffer);
        EXPECT_NE(SetGsensorData(c.first, buffer, c.count), 1);
    }
    // Samples the registers at both edges and in between; a refused write that stored part of its
    // data would leave 0x5A.
    for (int32_t number : {0, 29, 45, 49, 56}) {
        EXPECT_NE(state(("GsensorData." + std::to_string(number)).c_str()), 0x5A) << number;
    }
}

TEST_F(GsensorTest, WrittenRegistersAreSavedWithTheSettings) {
    writeRegister(49, 0x0B);
    // Saves 0x0B only. The two later writes are not saved, so the power cycle returns register 49
    // to 0x0B and register 29 to its reset value 0.
    ASSERT_EQ(SetFlashUpdate(), 1);
    writeRegister(49, 0x01);
    writeRegister(29, 0x30);
    QHN5876Sim_PowerCycle();
    EXPECT_EQ(state("GsensorData.49"), 0x0B);
    EXPECT_EQ(state("GsensorData.29"), 0x00);
}

}  // namespace
}  // namespace qhn::device_sim::test
