/*
 * Maps lists of values onto the device control library's calls, so that callers can treat getters
 * and setters with different argument counts alike. A getter hands the library pointers to the
 * elements from 0 up, and a setter passes elements from 0 up by value. The library's return code
 * goes back unchanged, so judging success is left to the caller. Nothing is checked or kept here:
 * ranges and the order of values are the caller's part.
 */
#include "device_settings/group_calls.h"

#include "device_control/qhn5876.h"

namespace qhn::device_settings {

namespace {
// Wi-Fi antenna power the setter sends with the modules' switches.
constexpr std::int32_t kAntennaOn = 1;
}  // namespace

std::int32_t GetMcuVersion(Values& v) { return ::GetMCUVersion(&v[0]); }
std::int32_t GetHardwareRevision(Values& v) { return ::GetHWVersion(&v[0]); }
std::int32_t GetIgnition(Values& v) { return ::GetIgnitionStatus(&v[0]); }
// The leading :: is needed where a wrapper has the library function's own name: without it the
// name would be looked up in this namespace first and find the wrapper, which takes Values and not
// a pointer.
std::int32_t GetSupplyVoltage(Values& v) { return ::GetSupplyVoltage(&v[0]); }
std::int32_t GetInputFrequency(Values& v) { return ::GetInputFrequency(&v[0]); }
std::int32_t GetIoBoard(Values& v) { return ::GetIOBoardID(&v[0]); }

std::int32_t GetWwan(Values& v) { return ::GetWWANStatus(&v[0], &v[1]); }
// Both values go out in one call, so a caller changing just one must first read the pair and pass
// the other back as it was. The same holds for SetAudioMute and SetGpo.
std::int32_t SetWwan(const Values& s) { return ::SetWWANControl(s[0], s[1]); }
std::int32_t GetSimCard(Values& v) { return ::GetSIMCardStatus(&v[0]); }
std::int32_t SetSimCard(const Values& s) { return ::SetSIMCardSelect(s[0]); }
std::int32_t GetWifi(Values& v) {
    return ::GetWiFiStatus(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
}
// Reads only s[0] to s[2], while the getter fills six elements. Antenna powers that GetWifi put in
// v[3] to v[5] are not written back: a write sends "on" for all three, even for a module being
// switched off.
std::int32_t SetWifi(const Values& s) {
    return ::SetWiFiControl(s[0], s[1], s[2], kAntennaOn, kAntennaOn, kAntennaOn);
}
std::int32_t GetBluetooth(Values& v) { return ::GetBTStatus(&v[0]); }
std::int32_t SetBluetooth(const Values& s) { return ::SetBTControl(s[0]); }
std::int32_t GetGps(Values& v) { return ::GetGPSStatus(&v[0]); }
std::int32_t SetGps(const Values& s) { return ::SetGPSControl(s[0]); }
std::int32_t GetWatchdog(Values& v) { return ::GetWatchdogConfig(&v[0], &v[1]); }
std::int32_t SetWatchdogSwitch(const Values& s) { return ::SetWatchdogControl(s[0]); }
// The timeout is taken from s[0], though GetWatchdog puts it in v[1]. After a read of {1, 60}, the
// switch setter is given {1} and this one {60}; passing the read list as it is would send 1 as the
// timeout.
std::int32_t SetWatchdogTimeout(const Values& s) { return ::SetWatchdogTimer(s[0]); }

std::int32_t GetBrightness(Values& v) { return ::GetPanelBrightness(&v[0]); }
std::int32_t SetBrightness(const Values& s) { return ::SetPanelBrightness(s[0]); }
std::int32_t GetAutoBacklight(Values& v) { return ::GetAutoBacklightStatus(&v[0]); }
std::int32_t SetAutoBacklight(const Values& s) { return ::SetAutoBacklightControl(s[0]); }
std::int32_t GetVolume(Values& v) { return ::GetAudioVolume(&v[0]); }
std::int32_t SetVolume(const Values& s) { return ::SetAudioVolume(s[0]); }
std::int32_t GetAudioMute(Values& v) { return ::GetAudioMuteStatus(&v[0], &v[1]); }
std::int32_t SetAudioMute(const Values& s) { return ::SetAudioMuteControl(s[0], s[1]); }
std::int32_t GetGpo(Values& v) { return ::GetGPOStatus(&v[0], &v[1]); }
std::int32_t SetGpo(const Values& s) { return ::SetGPOControl(s[0], s[1]); }
std::int32_t GetGpi(Values& v) { return ::GetGPIStatus(&v[0], &v[1]); }
std::int32_t GetWakeOnLan(Values& v) { return ::GetWakeOnLanStatus(&v[0]); }
std::int32_t SetWakeOnLan(const Values& s) { return ::SetWakeOnLanControl(s[0]); }
std::int32_t GetExternal12V(Values& v) { return ::GetExternal12VStatus(&v[0]); }
std::int32_t SetExternal12V(const Values& s) { return ::SetExternal12VControl(s[0]); }
std::int32_t GetHeater(Values& v) { return ::GetHeaterStatus(&v[0]); }
std::int32_t SetHeater(const Values& s) { return ::SetHeaterControl(s[0]); }
std::int32_t GetHeaterPower(Values& v) { return ::GetHeaterPowerStatus(&v[0]); }
std::int32_t SetHeaterPower(const Values& s) { return ::SetHeaterPowerControl(s[0]); }
std::int32_t GetVideoMode(Values& v) { return ::GetVideoControlMode(&v[0]); }
std::int32_t SetVideoMode(const Values& s) { return ::SetVideoControlMode(s[0]); }
std::int32_t GetVideoSource(Values& v) { return ::GetVideoInputSource(&v[0]); }
std::int32_t SetVideoSource(const Values& s) { return ::SetVideoInputSource(s[0]); }

std::int32_t GetVoltageLevel(Values& v) { return ::GetStartupShutdownOption(&v[0]); }
std::int32_t SetVoltageLevel(const Values& s) { return ::SetStartupShutdownOption(s[0]); }
std::int32_t GetPowerType(Values& v) { return ::GetPowerType(&v[0]); }
std::int32_t GetDelayTimes(Values& v) { return ::GetDelayTimeOption(&v[0], &v[1], &v[2], &v[3]); }
// A list read by GetDelayTimes cannot be passed on as it is: {3, 5, 1, 0} has to become {3, 1, 5,
// 0}, or the second delay's position would be sent as the first delay's switch.
std::int32_t SetDelayTimes(const Values& s) { return ::SetDelayTimeOption(s[0], s[1], s[2], s[3]); }
std::int32_t GetAlarmTime(Values& v) { return ::GetAlarmTimer(&v[0], &v[1], &v[2]); }
std::int32_t SetAlarmTime(const Values& s) { return ::SetAlarmTimer(s[0], s[1], s[2]); }
std::int32_t GetAlarmSwitch(Values& v) { return ::GetRTCStatus(&v[0]); }
// The alarm's switch has its own call, so SetAlarmTime does not carry it, and setting both takes
// two calls.
std::int32_t SetAlarmSwitch(const Values& s) { return ::SetRTCControl(s[0]); }

std::int32_t GetIButtonReader(Values& v) { return ::GetiButtonStatus(&v[0]); }
std::int32_t SetIButtonReader(const Values& s) { return ::SetiButtonControl(s[0]); }
std::int32_t GetRfidReader(Values& v) { return ::GetRFIDStatus(&v[0]); }
std::int32_t SetRfidReader(const Values& s) { return ::SetRFIDControl(s[0]); }

std::int32_t GetBackupBattery(Values& v) { return ::GetBackupBatteryStatus(&v[0]); }
std::int32_t GetSmartBatteryVoltage(Values& v) { return ::GetSmartBatteryVoltage(&v[0]); }
std::int32_t GetSmartBatteryCapacity(Values& v) { return ::GetSmartBatteryCapacity(&v[0]); }
std::int32_t GetSmartBatteryTemperature(Values& v) { return ::GetSmartBatteryTemperature(&v[0]); }

}  // namespace qhn::device_settings
