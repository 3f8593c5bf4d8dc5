// Integer settings and readings through the exported functions: which state each getter reads
// in which order, what each setter writes, what it refuses, and saving and power cycling.

#include <functional>
#include <map>

#include "device_fixture.h"

namespace qhn::device_sim::test {
namespace {

using Outs = std::vector<int32_t>;

// Two tables drive three loops: one pairs a getter with the state keys it reads, the other pairs a
// setter call with the values it must leave in the state and with a call it must refuse. The loops
// reach the state through QHN5876Sim_SetState and QHN5876Sim_GetState, so a getter is tested
// without its setter and a setter without its getter. The cases of a loop share one device, and
// each is checked before the next runs. The other tests cover factory values, the control
// functions and what survives a power cycle.
struct GetterCase {
    const char* name;
    // The length of this list also sizes the vector handed to get, so it must match the number of
    // out-values: GetWiFiStatus takes the addresses of v[0] to v[5] and needs six keys. With one
    // key too few, the lambda would index past the end of the vector.
    std::vector<const char*> keys;  // in the order of the out-values
    // Returns the result of the exported function unchanged; the caller compares it with 1, the
    // success value.
    std::function<int32_t(Outs&)> get;
};

const std::vector<GetterCase>& getterCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas capture nothing and work only on the vector they are given.
    static const std::vector<GetterCase> cases = {
        {"GetMCUVersion", {"MCUVersion"}, [](Outs& v) { return GetMCUVersion(&v[0]); }},
        {"GetHWVersion", {"HWVersion"}, [](Outs& v) { return GetHWVersion(&v[0]); }},
        {"GetIgnitionStatus", {"IgnitionStatus"}, [](Outs& v) { return GetIgnitionStatus(&v[0]); }},
        {"GetSupplyVoltage", {"SupplyVoltage"}, [](Outs& v) { return GetSupplyVoltage(&v[0]); }},
        {"GetInputFrequency", {"InputFrequency"}, [](Outs& v) { return GetInputFrequency(&v[0]); }},
        {"GetIOBoardID", {"IOBoardID"}, [](Outs& v) { return GetIOBoardID(&v[0]); }},
        {"GetWWANStatus",
         {"WWANStatus.0", "WWANStatus.1"},
         [](Outs& v) { return GetWWANStatus(&v[0], &v[1]); }},
        {"GetSIMCardStatus", {"SIMCardStatus"}, [](Outs& v) { return GetSIMCardStatus(&v[0]); }},
        {"GetWiFiStatus",
         {"WiFiStatus.0", "WiFiStatus.1", "WiFiStatus.2", "WiFiStatus.3", "WiFiStatus.4",
          "WiFiStatus.5"},
         [](Outs& v) { return GetWiFiStatus(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]); }},
        {"GetBTStatus", {"BTStatus"}, [](Outs& v) { return GetBTStatus(&v[0]); }},
        {"GetGPSStatus", {"GPSStatus"}, [](Outs& v) { return GetGPSStatus(&v[0]); }},
        {"GetWatchdogConfig",
         {"WatchdogConfig.0", "WatchdogConfig.1"},
         [](Outs& v) { return GetWatchdogConfig(&v[0], &v[1]); }},
        {"GetPanelBrightness",
         {"PanelBrightness"},
         [](Outs& v) { return GetPanelBrightness(&v[0]); }},
        {"GetAutoBacklightStatus",
         {"AutoBacklightStatus"},
         [](Outs& v) { return GetAutoBacklightStatus(&v[0]); }},
        {"GetAudioVolume", {"AudioVolume"}, [](Outs& v) { return GetAudioVolume(&v[0]); }},
        {"GetAudioMuteStatus",
         {"AudioMuteStatus.0", "AudioMuteStatus.1"},
         [](Outs& v) { return GetAudioMuteStatus(&v[0], &v[1]); }},
        {"GetGPOStatus",
         {"GPOStatus.0", "GPOStatus.1"},
         [](Outs& v) { return GetGPOStatus(&v[0], &v[1]); }},
        {"GetGPIStatus",
         {"GPIStatus.0", "GPIStatus.1"},
         [](Outs& v) { return GetGPIStatus(&v[0], &v[1]); }},
        {"GetWakeOnLanStatus",
         {"WakeOnLanStatus"},
         [](Outs& v) { return GetWakeOnLanStatus(&v[0]); }},
        {"GetExternal12VStatus",
         {"External12VStatus"},
         [](Outs& v) { return GetExternal12VStatus(&v[0]); }},
        {"GetHeaterStatus", {"HeaterStatus"}, [](Outs& v) { return GetHeaterStatus(&v[0]); }},
        {"GetHeaterPowerStatus",
         {"HeaterPowerStatus"},
         [](Outs& v) { return GetHeaterPowerStatus(&v[0]); }},
        {"GetVideoControlMode",
         {"VideoControlMode"},
         [](Outs& v) { return GetVideoControlMode(&v[0]); }},
        {"GetVideoInputSource",
         {"VideoInputSource"},
         [](Outs& v) { return GetVideoInputSource(&v[0]); }},
        {"GetPowerType", {"PowerType"}, [](Outs& v) { return GetPowerType(&v[0]); }},
        {"GetStartupShutdownOption",
         {"StartupShutdownOption"},
         [](Outs& v) { return GetStartupShutdownOption(&v[0]); }},
        {"GetDelayTimeOption",
         {"DelayTimeOption.0", "DelayTimeOption.1", "DelayTimeOption.2", "DelayTimeOption.3"},
         [](Outs& v) { return GetDelayTimeOption(&v[0], &v[1], &v[2], &v[3]); }},
        {"GetRTCStatus", {"RTCStatus"}, [](Outs& v) { return GetRTCStatus(&v[0]); }},
        {"GetAlarmTimer",
         {"AlarmTimer.0", "AlarmTimer.1", "AlarmTimer.2"},
         [](Outs& v) { return GetAlarmTimer(&v[0], &v[1], &v[2]); }},
        {"GetiButtonStatus", {"iButtonStatus"}, [](Outs& v) { return GetiButtonStatus(&v[0]); }},
        {"GetRFIDStatus", {"RFIDStatus"}, [](Outs& v) { return GetRFIDStatus(&v[0]); }},
        {"Get3GServerPort", {"3GServerPort"}, [](Outs& v) { return Get3GServerPort(&v[0]); }},
        {"GetTrackerStatus", {"TrackerStatus"}, [](Outs& v) { return GetTrackerStatus(&v[0]); }},
        {"GetTrackerMode", {"TrackerMode"}, [](Outs& v) { return GetTrackerMode(&v[0]); }},
        {"GetTrackerDelayTime",
         {"TrackerDelayTime"},
         [](Outs& v) { return GetTrackerDelayTime(&v[0]); }},
        {"GetTrackerResponseTime",
         {"TrackerResponseTime"},
         [](Outs& v) { return GetTrackerResponseTime(&v[0]); }},
        {"GetTrackerThreshtap",
         {"TrackerThreshtap"},
         [](Outs& v) { return GetTrackerThreshtap(&v[0]); }},
        {"GetTrackerAngle", {"TrackerAngle"}, [](Outs& v) { return GetTrackerAngle(&v[0]); }},
        {"GetSMSStatus", {"SMSStatus"}, [](Outs& v) { return GetSMSStatus(&v[0]); }},
        {"GetSMSCodingType", {"SMSCodingType"}, [](Outs& v) { return GetSMSCodingType(&v[0]); }},
        {"GetBackupBatteryStatus",
         {"BackupBatteryStatus"},
         [](Outs& v) { return GetBackupBatteryStatus(&v[0]); }},
        {"GetSmartBatteryVoltage",
         {"SmartBatteryVoltage"},
         [](Outs& v) { return GetSmartBatteryVoltage(&v[0]); }},
        {"GetSmartBatteryTemperature",
         {"SmartBatteryTemperature"},
         [](Outs& v) { return GetSmartBatteryTemperature(&v[0]); }},
        {"GetSmartBatteryCapacity",
         {"SmartBatteryCapacity"},
         [](Outs& v) { return GetSmartBatteryCapacity(&v[0]); }},
    };
    return cases;
}

// A setter called with values in range, what it must store, and a call of it out of range.
struct SetterCase {
    // Used only as the trace label of a failure, so it may carry more than the function's name:
    // the two SetWatchdogTimer cases add their argument to stay distinguishable.
    const char* name;
    std::function<int32_t()> set;
    // Holds just the keys this call writes. SetWatchdogControl lists WatchdogConfig.0 and
    // SetWatchdogTimer lists WatchdogConfig.1, although one getter returns both. The same keys
    // tell the refusal test what to compare before and after.
    std::map<std::string, int32_t> stored;
    // Has one bad argument among valid ones where the setter takes several. SetWiFiControl gets
    // five good values and then -1, so a setter that stored values one by one while checking them
    // could leave a partial change behind.
    std::function<int32_t()> refused;
};

const std::vector<SetterCase>& setterCases() {
    // Where a range has two ends worth testing, the setter appears twice: SetWatchdogTimer stores
    // 3 and refuses 2, then stores 255 and refuses 256. The RTCTimer keys occur in this table
    // only, as the getter table has no entry for them, so SetRTCTimer is checked through the state
    // alone.
    static const std::vector<SetterCase> cases = {
        {"SetWWANControl",
         [] { return SetWWANControl(0, 1); },
         {{"WWANStatus.0", 0}, {"WWANStatus.1", 1}},
         [] { return SetWWANControl(0, 2); }},
        {"SetSIMCardSelect",
         [] { return SetSIMCardSelect(1); },
         {{"SIMCardStatus", 1}},
         [] { return SetSIMCardSelect(2); }},
        {"SetWiFiControl",
         [] { return SetWiFiControl(0, 1, 0, 1, 0, 1); },
         {{"WiFiStatus.0", 0},
          {"WiFiStatus.1", 1},
          {"WiFiStatus.2", 0},
          {"WiFiStatus.3", 1},
          {"WiFiStatus.4", 0},
          {"WiFiStatus.5", 1}},
         [] { return SetWiFiControl(0, 0, 0, 1, 1, -1); }},
        {"SetBTControl",
         [] { return SetBTControl(0); },
         {{"BTStatus", 0}},
         [] { return SetBTControl(-1); }},
        {"SetGPSControl",
         [] { return SetGPSControl(0); },
         {{"GPSStatus", 0}},
         [] { return SetGPSControl(2); }},
        {"SetWatchdogControl",
         [] { return SetWatchdogControl(1); },
         {{"WatchdogConfig.0", 1}},
         [] { return SetWatchdogControl(2); }},
        {"SetWatchdogTimer 3",
         [] { return SetWatchdogTimer(3); },
         {{"WatchdogConfig.1", 3}},
         [] { return SetWatchdogTimer(2); }},
        {"SetWatchdogTimer 255",
         [] { return SetWatchdogTimer(255); },
         {{"WatchdogConfig.1", 255}},
         [] { return SetWatchdogTimer(256); }},
        {"SetPanelBrightness",
         [] { return SetPanelBrightness(10); },
         {{"PanelBrightness", 10}},
         [] { return SetPanelBrightness(11); }},
        {"SetAutoBacklightControl",
         [] { return SetAutoBacklightControl(1); },
         {{"AutoBacklightStatus", 1}},
         [] { return SetAutoBacklightControl(-1); }},
        {"SetAudioVolume",
         [] { return SetAudioVolume(0); },
         {{"AudioVolume", 0}},
         [] { return SetAudioVolume(-1); }},
        {"SetAudioMuteControl",
         [] { return SetAudioMuteControl(1, 0); },
         {{"AudioMuteStatus.0", 1}, {"AudioMuteStatus.1", 0}},
         [] { return SetAudioMuteControl(1, 2); }},
        {"SetGPOControl",
         [] { return SetGPOControl(0, 1); },
         {{"GPOStatus.0", 0}, {"GPOStatus.1", 1}},
         [] { return SetGPOControl(-1, 0); }},
        {"SetWakeOnLanControl",
         [] { return SetWakeOnLanControl(1); },
         {{"WakeOnLanStatus", 1}},
         [] { return SetWakeOnLanControl(2); }},
        {"SetExternal12VControl",
         [] { return SetExternal12VControl(0); },
         {{"External12VStatus", 0}},
         [] { return SetExternal12VControl(2); }},
        {"SetHeaterControl",
         [] { return SetHeaterControl(1); },
         {{"HeaterStatus", 1}},
         [] { return SetHeaterControl(2); }},
        {"SetHeaterPowerControl",
         [] { return SetHeaterPowerControl(1); },
         {{"HeaterPowerStatus", 1}},
         [] { return SetHeaterPowerControl(2); }},
        {"SetVideoControlMode",
         [] { return SetVideoControlMode(1); },
         {{"VideoControlMode", 1}},
         [] { return SetVideoControlMode(2); }},
        {"SetVideoInputSource",
         [] { return SetVideoInputSource(3); },
         {{"VideoInputSource", 3}},
         [] { return SetVideoInputSource(4); }},
        {"SetStartupShutdownOption",
         [] { return SetStartupShutdownOption(3); },
         {{"StartupShutdownOption", 3}},
         [] { return SetStartupShutdownOption(4); }},
        // The setter takes each delay time before its switch; the state keeps getter order.
        {"SetDelayTimeOption",
         [] { return SetDelayTimeOption(6, 1, 2, 0); },
         {{"DelayTimeOption.0", 6},
          {"DelayTimeOption.1", 2},
          {"DelayTimeOption.2", 1},
          {"DelayTimeOption.3", 0}},
         [] { return SetDelayTimeOption(8, 1, 2, 0); }},
        {"SetRTCControl",
         [] { return SetRTCControl(1); },
         {{"RTCStatus", 1}},
         [] { return SetRTCControl(2); }},
        {"SetRTCTimer",
         [] { return SetRTCTimer(23, 59, 58); },
         {{"RTCTimer.0", 23}, {"RTCTimer.1", 59}, {"RTCTimer.2", 58}},
         [] { return SetRTCTimer(24, 0, 0); }},
        {"SetAlarmTimer",
         [] { return SetAlarmTimer(7, 30, 0); },
         {{"AlarmTimer.0", 7}, {"AlarmTimer.1", 30}, {"AlarmTimer.2", 0}},
         [] { return SetAlarmTimer(7, 60, 0); }},
        {"SetiButtonControl",
         [] { return SetiButtonControl(1); },
         {{"iButtonStatus", 1}},
         [] { return SetiButtonControl(-1); }},
        {"SetRFIDControl",
         [] { return SetRFIDControl(1); },
         {{"RFIDStatus", 1}},
         [] { return SetRFIDControl(2); }},
        {"SetServerPort",
         [] { return SetServerPort(65535); },
         {{"3GServerPort", 65535}},
         [] { return SetServerPort(65536); }},
        {"SetTrackerControl",
         [] { return SetTrackerControl(1); },
         {{"TrackerStatus", 1}},
         [] { return SetTrackerControl(2); }},
        {"SetTrackerMode",
         [] { return SetTrackerMode(1); },
         {{"TrackerMode", 1}},
         [] { return SetTrackerMode(2); }},
        {"SetTrackerDelayTime",
         [] { return SetTrackerDelayTime(600); },
         {{"TrackerDelayTime", 600}},
         [] { return SetTrackerDelayTime(0); }},
        {"SetTrackerResponseTime",
         [] { return SetTrackerResponseTime(43200); },
         {{"TrackerResponseTime", 43200}},
         [] { return SetTrackerResponseTime(-60); }},
        {"SetTrackerThreshtap",
         [] { return SetTrackerThreshtap(255); },
         {{"TrackerThreshtap", 255}},
         [] { return SetTrackerThreshtap(256); }},
        {"SetTrackerAngle",
         [] { return SetTrackerAngle(222); },
         {{"TrackerAngle", 222}},
         [] { return SetTrackerAngle(-1); }},
        {"SetSMSControl",
         [] { return SetSMSControl(1); },
         {{"SMSStatus", 1}},
         [] { return SetSMSControl(2); }},
        {"SetSMSCodingType",
         [] { return SetSMSCodingType(1); },
         {{"SMSCodingType", 1}},
         [] { return SetSMSCodingType(2); }},
    };
    return cases;
}

// Reads the current state of the given keys; the values in the argument are ignored. The result
// has exactly the same keys, so it can be compared directly with a case's stored map or with an
// earlier snapshot.
std::map<std::string, int32_t> snapshot(const std::map<std::string, int32_t>& keys) {
    std::map<std::string, int32_t> values;
    // operator[] inserts the entry as 0 before its address is passed on. The pointer is good for
    // the whole call because a std::map does not move its elements.
    for (const auto& entry : keys) QHN5876Sim_GetState(entry.first.c_str(), &values[entry.first]);
    return values;
}

using SettingsTest = DeviceTest;

// Writes a different number under each key of a getter and expects the numbers back in key order.
// State is written directly, so the values need not be ones a setter would accept.
TEST_F(SettingsTest, EveryGetterReadsItsStateInOutValueOrder) {
    for (const GetterCase& c : getterCases()) {
        SCOPED_TRACE(c.name);
        Outs expected;
        for (const char* key : c.keys) {
            // Numbers the keys from 1000 by the count so far. GetWWANStatus gets 1000 and 1001, so
            // swapped out-values would come back as {1001, 1000} and fail the comparison.
            expected.push_back(1000 + static_cast<int32_t>(expected.size()));
            ASSERT_EQ(QHN5876Sim_SetState(key, expected.back()), 1) << key;
        }
        // Every slot starts at -7, a value never written to the state here, so an out-value the
        // getter leaves untouched shows up as a mismatch.
        Outs values(c.keys.size(), -7);
        EXPECT_EQ(c.get(values), 1);
        EXPECT_EQ(values, expected);
    }
}

// Compares the state right after each call, because a later case may overwrite the same key: the
// second SetWatchdogTimer case replaces 3 with 255.
TEST_F(SettingsTest, EverySetterStoresItsArgumentsAndGetterReadsThemBack) {
    for (const SetterCase& c : setterCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(), 1);
        // Both maps cover the same keys, so equality means that each listed key holds its expected
        // value.
        EXPECT_EQ(snapshot(c.stored), c.stored);
    }
    // The delay times get a full round trip since setter and getter order their arguments
    // differently. The call SetDelayTimeOption(6, 1, 2, 0) comes back as times 6 and 2, then
    // switches 1 and 0. Four distinct numbers make any mix-up visible. This relies on the loop
    // above having run that case, with no later case touching these keys.
    int32_t off = -1, on = -1, offSwitch = -1, onSwitch = -1;
    ASSERT_EQ(GetDelayTimeOption(&off, &on, &offSwitch, &onSwitch), 1);
    EXPECT_EQ(std::vector<int32_t>({off, on, offSwitch, onSwitch}),
              std::vector<int32_t>({6, 2, 1, 0}));
}

// Runs only the refused calls, so no valid call from the table has changed the state beforehand.
// The comparison is limited to the keys in stored, which are the ones the setter would have
// written.
TEST_F(SettingsTest, ArgumentsOutOfRangeFailAndChangeNothing) {
    for (const SetterCase& c : setterCases()) {
        SCOPED_TRACE(c.name);
        const auto before = snapshot(c.stored);
        // Only 1 means success; the test accepts any other result as a failure and does not pin a
        // particular code.
        EXPECT_NE(c.refused(), 1);
        EXPECT_EQ(snapshot(c.stored), before);
    }
}

TEST_F(SettingsTest, FactoryValuesATechnicianRecognises) {
    // The starting values differ from the expected ones, so a getter that reports success without
    // writing is noticed. That is why enabled starts at -1: its factory value is 0.
    int32_t major = 0, minor = 0, millivolts = 0, enabled = -1, timeout = 0;
    EXPECT_EQ(Get_DLL_Version(&major, &minor), 1);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 2);
    EXPECT_EQ(GetSupplyVoltage(&millivolts), 1);
    // The supply is a reading in millivolts, so the test accepts a band from 12.0 V to 13.8 V
    // instead of one exact number.
    EXPECT_GE(millivolts, 12000);
    EXPECT_LE(millivolts, 13800);
    EXPECT_EQ(GetWatchdogConfig(&enabled, &timeout), 1);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(timeout, 60);
    EXPECT_EQ(state("IOBoardID"), 1);
    EXPECT_EQ(state("IgnitionStatus"), 1);
    EXPECT_EQ(state("GsensorData.0"), 0xE5);
}

// The control functions skip the range checks of the exported setters, which lets a test or an
// operator put the device into a state that no setter call could produce.
TEST_F(SettingsTest, StateSetThroughControlApiIsTakenAsItIs) {
    // 4 is the very value SetVideoInputSource refuses in the setter table, yet here it is stored
    // and the getter passes it on.
    ASSERT_EQ(QHN5876Sim_SetState("VideoInputSource", 4), 1);
    int32_t source = 0;
    EXPECT_EQ(GetVideoInputSource(&source), 1);
    EXPECT_EQ(source, 4);
    // An unknown key is reported with 0 both when writing and when reading, so a mistyped key
    // cannot pass for a success where the result is checked.
    EXPECT_EQ(QHN5876Sim_SetState("NoSuchKey", 1), 0);
    EXPECT_EQ(QHN5876Sim_GetState("NoSuchKey", &source), 0);
}

// The order matters: set, save, change again, then cycle. Panel brightness can then tell three
// outcomes apart: 3 is the saved value, 9 the unsaved one and 8 the factory one.
TEST_F(SettingsTest, PowerCycleRestoresTheLastSavedSettings) {
    ASSERT_EQ(SetPanelBrightness(3), 1);
    ASSERT_EQ(SetWatchdogTimer(100), 1);
    ASSERT_EQ(Set3GAPN("fleet.example", 13), 1);
    ASSERT_EQ(SetFlashUpdate(), 1);
    ASSERT_EQ(SetPanelBrightness(9), 1);
    ASSERT_EQ(Set3GAPN("other", 5), 1);
    // Written after the save and outside the factory band of 12000 to 13800, so finding 11000
    // afterwards proves that the power cycle neither restored nor reset it.
    ASSERT_EQ(QHN5876Sim_SetState("SupplyVoltage", 11000), 1);

    QHN5876Sim_PowerCycle();

    EXPECT_EQ(state("PanelBrightness"), 3);
    EXPECT_EQ(state("WatchdogConfig.1"), 100);
    EXPECT_EQ(text("3GAPN"), "fleet.example");
    EXPECT_EQ(state("SupplyVoltage"), 11000) << "a measured value is not a setting";
}

// With no SetFlashUpdate call in the test there is nothing newer to return to, so both the integer
// setting and the key record fall back to their factory contents.
TEST_F(SettingsTest, PowerCycleWithoutSaveBringsBackFactorySettings) {
    ASSERT_EQ(SetPanelBrightness(2), 1);
    // The temporary vector lives until the end of the full expression, so its data pointer is
    // valid throughout the call.
    ASSERT_EQ(SetiButtonKey(4, std::vector<uint8_t>(8, 0x11).data(), 1), 1);
    QHN5876Sim_PowerCycle();
    EXPECT_EQ(state("PanelBrightness"), 8);
    // An empty slot reads as eight zero bytes, shown as sixteen hexadecimal digits; before the
    // cycle this slot held eight bytes of 0x11.
    EXPECT_EQ(text("iButtonKey.4"), "0000000000000000");
}

// No save succeeds in this test, so the settings in force after the cycle are the factory ones,
// with a volume of 5. Finding 9 would mean that the failed call had saved after all.
TEST_F(SettingsTest, FailedSaveKeepsTheEarlierSavedSettings) {
    ASSERT_EQ(SetAudioVolume(9), 1);
    // Must come before the save it is meant for: the count of 1 makes the next SetFlashUpdate call
    // fail.
    QHN5876Sim_FailNext("SetFlashUpdate", 1);
    EXPECT_NE(SetFlashUpdate(), 1);
    QHN5876Sim_PowerCycle();
    EXPECT_EQ(state("AudioVolume"), 5);
}

}  // namespace
}  // namespace qhn::device_sim::test
