// Connection rules, planned failures, latency-free logging of calls and their arguments.

#include <cstring>

#include "device_fixture.h"

namespace qhn::device_sim::test {
namespace {

using ConnectionTest = DeviceTest;

// The fixture hands over a connected device, so the first Disconnect reports 1 and the one at the
// end, with nothing left to close, does not.
TEST_F(ConnectionTest, VersionsWorkBeforeConnectAndEverythingElseFails) {
    ASSERT_EQ(Disconnect(), 1);
    char bios[32] = {};
    EXPECT_NE(Get_BIOS_Version(bios, sizeof bios), 0);
    EXPECT_STREQ(bios, "QHN5876 BIOS 1.04");
    int32_t major = 0, minor = 0;
    EXPECT_EQ(Get_DLL_Version(&major, &minor), 1);

    // An unlikely starting value, so that a write by the failed getter would show.
    int32_t value = -7;
    EXPECT_NE(GetMCUVersion(&value), 1);
    EXPECT_EQ(value, -7) << "a failed getter writes nothing";
    EXPECT_NE(SetBTControl(0), 1);
    EXPECT_EQ(state("BTStatus"), 1);
    EXPECT_NE(SetFlashUpdate(), 1);
    EXPECT_NE(Disconnect(), 1);
}

TEST_F(ConnectionTest, UnreachableDeviceRefusesConnectAndCalls) {
    QHN5876Sim_SetReachable(0);
    int32_t value = -7;
    EXPECT_NE(GetSupplyVoltage(&value), 1);
    EXPECT_EQ(value, -7);
    // Disconnect needs nothing from the device, so it succeeds although the device is unreachable.
    ASSERT_EQ(Disconnect(), 1);
    EXPECT_NE(Connect(), 1);
    char bios[32] = {};
    EXPECT_NE(Get_BIOS_Version(bios, sizeof bios), 0) << "the BIOS is the computer's own";

    QHN5876Sim_SetReachable(1);
    // Being reachable again does not restore the link, so the test has to connect before the
    // getter can work.
    EXPECT_EQ(Connect(), 1);
    EXPECT_EQ(GetSupplyVoltage(&value), 1);
}

TEST_F(ConnectionTest, NullOutPointersFailWithoutCrashing) {
    int32_t value = 0;
    EXPECT_NE(GetWWANStatus(&value, nullptr), 1);
    EXPECT_NE(Get_DLL_Version(nullptr, &value), 1);
    // This function reports failure as 0, while the others here are checked for not returning 1.
    EXPECT_EQ(Get_BIOS_Version(nullptr, 32), 0);
    EXPECT_NE(Get3GAPN(nullptr, 65), 1);
    EXPECT_NE(Set3GAPN(nullptr, 3), 1);
    EXPECT_NE(GetGsensorData(0, nullptr, 1), 1);
    EXPECT_NE(SetiButtonKey(0, nullptr, 1), 1);
}

TEST_F(ConnectionTest, FailNextFailsExactlyThatManyCallsOfThatFunction) {
    QHN5876Sim_FailNext("GetMCUVersion", 2);
    int32_t version = 0, revision = 0;
    EXPECT_NE(GetMCUVersion(&version), 1);
    // Placed between the two planned failures to show that a call to another function does not use
    // one up.
    EXPECT_EQ(GetHWVersion(&revision), 1) << "other functions are not affected";
    EXPECT_NE(GetMCUVersion(&version), 1);
    EXPECT_EQ(GetMCUVersion(&version), 1);
    EXPECT_EQ(QHN5876Sim_CallCount("GetMCUVersion"), 3) << "failed calls count too";
    // Three calls to GetMCUVersion and one to GetHWVersion. The total is exact, so calls made by
    // the fixture are not in the log.
    EXPECT_EQ(QHN5876Sim_CallCount(nullptr), 4);
}

TEST_F(ConnectionTest, FailAlwaysUntilCleared) {
    QHN5876Sim_FailAlways("SetGPSControl", 1);
    EXPECT_NE(SetGPSControl(0), 1);
    EXPECT_NE(SetGPSControl(0), 1);
    // The planned failure stops the call before its body runs, so the setting keeps its old value.
    EXPECT_EQ(state("GPSStatus"), 1);
    QHN5876Sim_FailAlways("SetGPSControl", 0);
    EXPECT_EQ(SetGPSControl(0), 1);

    QHN5876Sim_FailAlways(nullptr, 1);
    int32_t value = 0;
    EXPECT_NE(GetBTStatus(&value), 1);
    // The null name set above covers Connect too, and the fault is applied before the call does
    // any work.
    EXPECT_NE(Connect(), 1);
}

// Output pointers are logged as &, strings in quotes with inner quotes escaped, input bytes as hex
// in brackets and null as NULL. Comparing the whole list also checks the order and that nothing
// else was logged.
TEST_F(ConnectionTest, CallLogShowsEachCallWithItsArguments) {
    int32_t a = 0, b = 0;
    char buffer[17] = {};
    const uint8_t powerCtl = 0x0A;
    GetWWANStatus(&a, &b);
    SetWiFiControl(0, 1, 1, 1, 1, 1);
    Get3GDNS(1, buffer, sizeof buffer);
    Set3GAPN("in\"ternet", 9);
    SetGsensorData(45, &powerCtl, 1);
    RegisterKeyCallBackFunction(nullptr);
    EXPECT_EQ(callLog(), std::vector<std::string>({
                             "GetWWANStatus(&,&)",
                             "SetWiFiControl(0,1,1,1,1,1)",
                             "Get3GDNS(1,&,17)",
                             "Set3GAPN(\"in\\\"ternet\",9)",
                             "SetGsensorData(45,[0A],1)",
                             "RegisterKeyCallBackFunction(NULL)",
                         }));
}

TEST_F(ConnectionTest, CallLogIsCutToCapacityAndReportsItsFullLength) {
    SetBTControl(1);
    char small[6];
    // Filled with non-zero bytes so that the string check below fails if no NUL is written.
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(QHN5876Sim_CallLog(small, sizeof small), 16);  // "SetBTControl(1)\n"
    EXPECT_STREQ(small, "SetBT");
    QHN5876Sim_ClearLog();
    EXPECT_EQ(QHN5876Sim_CallLog(nullptr, 0), 0);
    EXPECT_EQ(QHN5876Sim_CallCount("SetBTControl"), 0);
}

TEST_F(ConnectionTest, ResetForgetsFaultsConnectionAndRegistrations) {
    QHN5876Sim_FailAlways("GetBTStatus", 1);
    QHN5876Sim_SetReachable(0);
    QHN5876Sim_Reset();
    int32_t value = 0;
    // Reset has also cleared the fault and made the device reachable, so the missing connection is
    // what fails this call. Connecting and repeating it then proves the other two are gone.
    EXPECT_NE(GetBTStatus(&value), 1) << "disconnected after a reset";
    ASSERT_EQ(Connect(), 1);
    EXPECT_EQ(GetBTStatus(&value), 1);
}

}  // namespace
}  // namespace qhn::device_sim::test
