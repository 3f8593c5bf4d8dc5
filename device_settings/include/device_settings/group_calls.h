#pragma once

#include "device_settings/device_values.h"

namespace qhn::device_settings {

// The library's getters and setters of the values the device utility's pages show and set, each
// with its values in the order the library takes them. The comment names them in that order.

// Config 1, read only: MCU version, hardware revision, ignition, supply (mV), input frequency
// (Hz), I/O board.
std::int32_t GetMcuVersion(Values& v);
std::int32_t GetHardwareRevision(Values& v);
std::int32_t GetIgnition(Values& v);
std::int32_t GetSupplyVoltage(Values& v);
std::int32_t GetInputFrequency(Values& v);
std::int32_t GetIoBoard(Values& v);
// Config 1: WWAN power and wake-up.
std::int32_t GetWwan(Values& v);
std::int32_t SetWwan(const Values& s);
std::int32_t GetSimCard(Values& v);
std::int32_t SetSimCard(const Values& s);
// Wi-Fi modules 1 to 3 (the getter gives their antenna power after them; the setter always
// switches the antennas on).
std::int32_t GetWifi(Values& v);
std::int32_t SetWifi(const Values& s);
std::int32_t GetBluetooth(Values& v);
std::int32_t SetBluetooth(const Values& s);
std::int32_t GetGps(Values& v);
std::int32_t SetGps(const Values& s);
// Watchdog switch and timeout in seconds; each has its own setter.
std::int32_t GetWatchdog(Values& v);
std::int32_t SetWatchdogSwitch(const Values& s);
std::int32_t SetWatchdogTimeout(const Values& s);

// Config 2.
std::int32_t GetBrightness(Values& v);
std::int32_t SetBrightness(const Values& s);
std::int32_t GetAutoBacklight(Values& v);
std::int32_t SetAutoBacklight(const Values& s);
std::int32_t GetVolume(Values& v);
std::int32_t SetVolume(const Values& s);
// Speaker, then line out.
std::int32_t GetAudioMute(Values& v);
std::int32_t SetAudioMute(const Values& s);
std::int32_t GetGpo(Values& v);
std::int32_t SetGpo(const Values& s);
std::int32_t GetGpi(Values& v);
std::int32_t GetWakeOnLan(Values& v);
std::int32_t SetWakeOnLan(const Values& s);
std::int32_t GetExternal12V(Values& v);
std::int32_t SetExternal12V(const Values& s);
std::int32_t GetHeater(Values& v);
std::int32_t SetHeater(const Values& s);
std::int32_t GetHeaterPower(Values& v);
std::int32_t SetHeaterPower(const Values& s);
std::int32_t GetVideoMode(Values& v);
std::int32_t SetVideoMode(const Values& s);
std::int32_t GetVideoSource(Values& v);
std::int32_t SetVideoSource(const Values& s);

// Config 3.
std::int32_t GetVoltageLevel(Values& v);
std::int32_t SetVoltageLevel(const Values& s);
std::int32_t GetPowerType(Values& v);
// The getter gives both delay times (positions in their tables) first, then both switches; the
// setter takes each delay time before its switch.
std::int32_t GetDelayTimes(Values& v);
std::int32_t SetDelayTimes(const Values& s);
// Hour, minute, second.
std::int32_t GetAlarmTime(Values& v);
std::int32_t SetAlarmTime(const Values& s);
std::int32_t GetAlarmSwitch(Values& v);
std::int32_t SetAlarmSwitch(const Values& s);

// iButton and RFID readers.
std::int32_t GetIButtonReader(Values& v);
std::int32_t SetIButtonReader(const Values& s);
std::int32_t GetRfidReader(Values& v);
std::int32_t SetRfidReader(const Values& s);

// Batteries, read only: backup battery state, smart battery voltage (mV), capacity (%),
// temperature (degrees Celsius).
std::int32_t GetBackupBattery(Values& v);
std::int32_t GetSmartBatteryVoltage(Values& v);
std::int32_t GetSmartBatteryCapacity(Values& v);
std::int32_t GetSmartBatteryTemperature(Values& v);

}  // namespace qhn::device_settings
