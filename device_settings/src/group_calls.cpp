/*
 * Binds the device control library's functions to named call objects that the rest of the program
 * can treat alike. Each macro line wraps one function in a lambda that captures nothing: a getter
 * hands the library pointers into the caller's values, a setter hands it the values themselves.
 * The indexes in a line are therefore the whole mapping between a value's position and the
 * library's argument, and changing one silently moves a value to another argument. Only the BIOS
 * version has its own shape, a text buffer with a capacity.
 */
#include "device_settings/group_calls.h"

#include <array>

#include "device_control/qhn5876.h"
#include "device_settings/device_text.h"
#include "library_call.h"

// The getter Name over the library function Function, called with the arguments given (pointers
// to the out-values in v); the setter Name likewise, with the arguments in s.
#define QHN_GROUP_GET(Name, Function, ...) \
    const GroupGet Name = QHN_LIBRARY_CALL(GroupGet, Function, (Values & v), __VA_ARGS__)
// The parameter list keeps its own parentheses so that it reaches QHN_LIBRARY_CALL as one macro
// argument; everything after it is passed on to the function.
#define QHN_GROUP_SET(Name, Function, ...) \
    const GroupSet Name = QHN_LIBRARY_CALL(GroupSet, Function, (const Values& s), __VA_ARGS__)

namespace qhn::device_settings {

namespace {
// Wi-Fi antenna power the setter sends with the modules' switches.
constexpr std::int32_t kAntennaOn = 1;
// Both the buffer's size and the capacity told to the library, so the two must stay one constant.
constexpr std::int32_t kBiosCapacity = 32;
}  // namespace

const BiosVersionGet GetBiosVersion =
    QHN_LIBRARY_CALL(BiosVersionGet, Get_BIOS_Version, (char* b, std::int32_t n), b, n);

std::optional<std::string> ReadBiosVersion() {
    std::array<char, kBiosCapacity> buffer{};
    // A zero is the library's failure, and the buffer is then not looked at.
    if (GetBiosVersion(buffer.data(), kBiosCapacity) == 0) return std::nullopt;
    return TextWithin(buffer);
}

QHN_GROUP_GET(GetMcuVersion, GetMCUVersion, &v[0]);
QHN_GROUP_GET(GetHardwareRevision, GetHWVersion, &v[0]);
QHN_GROUP_GET(GetIgnition, GetIgnitionStatus, &v[0]);
// Here the object has the function's own name; the :: in QHN_LIBRARY_CALL is what makes the lambda
// call the library and not this object.
QHN_GROUP_GET(GetSupplyVoltage, GetSupplyVoltage, &v[0]);
QHN_GROUP_GET(GetInputFrequency, GetInputFrequency, &v[0]);
QHN_GROUP_GET(GetIoBoard, GetIOBoardID, &v[0]);

QHN_GROUP_GET(GetWwan, GetWWANStatus, &v[0], &v[1]);
QHN_GROUP_SET(SetWwan, SetWWANControl, s[0], s[1]);
QHN_GROUP_GET(GetSimCard, GetSIMCardStatus, &v[0]);
QHN_GROUP_SET(SetSimCard, SetSIMCardSelect, s[0]);
// The getter fills six values, the setter reads three: values 1, 0, 1, 0, 1, 1 read here and
// passed to SetWifi go out as 1, 0, 1, 1, 1, 1.
QHN_GROUP_GET(GetWifi, GetWiFiStatus, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
QHN_GROUP_SET(SetWifi, SetWiFiControl, s[0], s[1], s[2], kAntennaOn, kAntennaOn, kAntennaOn);
QHN_GROUP_GET(GetBluetooth, GetBTStatus, &v[0]);
QHN_GROUP_SET(SetBluetooth, SetBTControl, s[0]);
QHN_GROUP_GET(GetGps, GetGPSStatus, &v[0]);
QHN_GROUP_SET(SetGps, SetGPSControl, s[0]);
QHN_GROUP_GET(GetWatchdog, GetWatchdogConfig, &v[0], &v[1]);
QHN_GROUP_SET(SetWatchdogSwitch, SetWatchdogControl, s[0]);
// The timeout is s[0] here, although GetWatchdog gives it in v[1].
QHN_GROUP_SET(SetWatchdogTimeout, SetWatchdogTimer, s[0]);

QHN_GROUP_GET(GetBrightness, GetPanelBrightness, &v[0]);
QHN_GROUP_SET(SetBrightness, SetPanelBrightness, s[0]);
QHN_GROUP_GET(GetAutoBacklight, GetAutoBacklightStatus, &v[0]);
QHN_GROUP_SET(SetAutoBacklight, SetAutoBacklightControl, s[0]);
QHN_GROUP_GET(GetVolume, GetAudioVolume, &v[0]);
QHN_GROUP_SET(SetVolume, SetAudioVolume, s[0]);
QHN_GROUP_GET(GetAudioMute, GetAudioMuteStatus, &v[0], &v[1]);
// Both outputs are set in one call, so changing one means passing the other's present value along.
QHN_GROUP_SET(SetAudioMute, SetAudioMuteControl, s[0], s[1]);
QHN_GROUP_GET(GetGpo, GetGPOStatus, &v[0], &v[1]);
QHN_GROUP_SET(SetGpo, SetGPOControl, s[0], s[1]);
QHN_GROUP_GET(GetGpi, GetGPIStatus, &v[0], &v[1]);
QHN_GROUP_GET(GetWakeOnLan, GetWakeOnLanStatus, &v[0]);
QHN_GROUP_SET(SetWakeOnLan, SetWakeOnLanControl, s[0]);
QHN_GROUP_GET(GetExternal12V, GetExternal12VStatus, &v[0]);
QHN_GROUP_SET(SetExternal12V, SetExternal12VControl, s[0]);
QHN_GROUP_GET(GetHeater, GetHeaterStatus, &v[0]);
QHN_GROUP_SET(SetHeater, SetHeaterControl, s[0]);
QHN_GROUP_GET(GetHeaterPower, GetHeaterPowerStatus, &v[0]);
QHN_GROUP_SET(SetHeaterPower, SetHeaterPowerControl, s[0]);
QHN_GROUP_GET(GetVideoMode, GetVideoControlMode, &v[0]);
QHN_GROUP_SET(SetVideoMode, SetVideoControlMode, s[0]);
QHN_GROUP_GET(GetVideoSource, GetVideoInputSource, &v[0]);
QHN_GROUP_SET(SetVideoSource, SetVideoInputSource, s[0]);

QHN_GROUP_GET(GetVoltageLevel, GetStartupShutdownOption, &v[0]);
QHN_GROUP_SET(SetVoltageLevel, SetStartupShutdownOption, s[0]);
QHN_GROUP_GET(GetPowerType, GetPowerType, &v[0]);
QHN_GROUP_GET(GetDelayTimes, GetDelayTimeOption, &v[0], &v[1], &v[2], &v[3]);
// Positions differ from the getter's: v[1] is a delay time but s[1] is a switch, so values read
// must be reordered before they are sent.
QHN_GROUP_SET(SetDelayTimes, SetDelayTimeOption, s[0], s[1], s[2], s[3]);
QHN_GROUP_GET(GetAlarmTime, GetAlarmTimer, &v[0], &v[1], &v[2]);
QHN_GROUP_SET(SetAlarmTime, SetAlarmTimer, s[0], s[1], s[2]);
QHN_GROUP_GET(GetAlarmSwitch, GetRTCStatus, &v[0]);
QHN_GROUP_SET(SetAlarmSwitch, SetRTCControl, s[0]);

QHN_GROUP_GET(GetIButtonReader, GetiButtonStatus, &v[0]);
QHN_GROUP_SET(SetIButtonReader, SetiButtonControl, s[0]);
QHN_GROUP_GET(GetRfidReader, GetRFIDStatus, &v[0]);
QHN_GROUP_SET(SetRfidReader, SetRFIDControl, s[0]);

QHN_GROUP_GET(GetBackupBattery, GetBackupBatteryStatus, &v[0]);
QHN_GROUP_GET(GetSmartBatteryVoltage, GetSmartBatteryVoltage, &v[0]);
QHN_GROUP_GET(GetSmartBatteryCapacity, GetSmartBatteryCapacity, &v[0]);
QHN_GROUP_GET(GetSmartBatteryTemperature, GetSmartBatteryTemperature, &v[0]);

}  // namespace qhn::device_settings
