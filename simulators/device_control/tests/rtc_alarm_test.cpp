// The stand-in's RTC and GPIO loop-back through the library's functions: the clock runs from the
// time set and its alarm goes off while the program makes no call.

#include <chrono>
#include <thread>

#include "device_fixture.h"

namespace qhn::device_sim::test {
namespace {

using RtcAlarmTest = DeviceTest;

// Real time passes here: the clock is the library's own.
bool waitForState(const char* key, int32_t value, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int32_t current = 0;
    while (QHN5876Sim_GetState(key, &current) == 1 && current != value) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return current == value;
}

TEST_F(RtcAlarmTest, AlarmGoesOffWhenTheClockSetBeforeItReachesIt) {
    ASSERT_EQ(SetAlarmTimer(7, 30, 0), 1);
    ASSERT_EQ(SetRTCControl(1), 1);
    ASSERT_EQ(SetRTCTimer(7, 29, 59), 1);
    EXPECT_EQ(state("RTCAlarmFired"), 0);

    ASSERT_TRUE(waitForState("RTCAlarmFired", 1, std::chrono::seconds(10)));
    EXPECT_EQ(state("RTCTimer.0"), 7);
    EXPECT_EQ(state("RTCTimer.1"), 30) << "the clock ran on from 7:29:59";

    ASSERT_EQ(SetAlarmTimer(8, 0, 0), 1);
    EXPECT_EQ(state("RTCAlarmFired"), 0) << "a new alarm time re-arms it";
}

TEST_F(RtcAlarmTest, InputsInALoopBackReadTheOutputs) {
    ASSERT_EQ(QHN5876Sim_SetState("GPIStatus.0", 1), 1);
    ASSERT_EQ(QHN5876Sim_SetState("GPIStatus.1", 1), 1);
    struct Case {
        int32_t loopback;
        int32_t gpo1;
        int32_t gpo2;
        int32_t gpi1;
        int32_t gpi2;
    };
    const Case cases[] = {{0, 0, 0, 1, 1}, {1, 0, 1, 0, 1}, {1, 1, 0, 1, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(QHN5876Sim_SetState("GPILoopback", c.loopback), 1);
        ASSERT_EQ(SetGPOControl(c.gpo1, c.gpo2), 1);
        int32_t gpi1 = -1, gpi2 = -1;
        ASSERT_EQ(GetGPIStatus(&gpi1, &gpi2), 1);
        EXPECT_EQ(gpi1, c.gpi1);
        EXPECT_EQ(gpi2, c.gpi2);
    }
}

}  // namespace
}  // namespace qhn::device_sim::test
