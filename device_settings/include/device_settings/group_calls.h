#pragma once

#include <optional>
#include <string>

#include "device_settings/device_values.h"

namespace qhn::device_settings {

// The library's getters and setters of the values the device utility's pages show and set, each
// with its values in the order the library takes them. The comment names them in that order.
// Each is named after the library function it calls (GetMcuVersion.name is "GetMCUVersion").

// Config 1, read only: the BIOS version, which the library writes into a buffer and confirms
// with a truth value; ReadBiosVersion reads it into a zeroed buffer of 32 bytes and gives the
// text up to its NUL, or the whole buffer when it has none, and nothing when the call fails.
using BiosVersionGet = LibraryCall<std::uint8_t(char* buffer, std::int32_t capacity)>;
extern const BiosVersionGet GetBiosVersion;
std::optional<std::string> ReadBiosVersion();
// MCU version, hardware revision, ignition, supply (mV), input frequency
// (Hz), I/O board.
extern const GroupGet GetMcuVersion;
extern const GroupGet GetHardwareRevision;
extern const GroupGet GetIgnition;
extern const GroupGet GetSupplyVoltage;
extern const GroupGet GetInputFrequency;
extern const GroupGet GetIoBoard;
// Config 1: WWAN power and wake-up.
extern const GroupGet GetWwan;
extern const GroupSet SetWwan;
extern const GroupGet GetSimCard;
extern const GroupSet SetSimCard;
// Wi-Fi modules 1 to 3 (the getter gives their antenna power after them; the setter always
// switches the antennas on).
extern const GroupGet GetWifi;
extern const GroupSet SetWifi;
extern const GroupGet GetBluetooth;
extern const GroupSet SetBluetooth;
extern const GroupGet GetGps;
extern const GroupSet SetGps;
// Watchdog switch and timeout in seconds; each has its own setter.
extern const GroupGet GetWatchdog;
extern const GroupSet SetWatchdogSwitch;
extern const GroupSet SetWatchdogTimeout;

// Config 2.
extern const GroupGet GetBrightness;
extern const GroupSet SetBrightness;
extern const GroupGet GetAutoBacklight;
extern const GroupSet SetAutoBacklight;
extern const GroupGet GetVolume;
extern const GroupSet SetVolume;
// Speaker, then line out.
extern const GroupGet GetAudioMute;
extern const GroupSet SetAudioMute;
extern const GroupGet GetGpo;
extern const GroupSet SetGpo;
extern const GroupGet GetGpi;
extern const GroupGet GetWakeOnLan;
extern const GroupSet SetWakeOnLan;
extern const GroupGet GetExternal12V;
extern const GroupSet SetExternal12V;
extern const GroupGet GetHeater;
extern const GroupSet SetHeater;
extern const GroupGet GetHeaterPower;
extern const GroupSet SetHeaterPower;
extern const GroupGet GetVideoMode;
extern const GroupSet SetVideoMode;
extern const GroupGet GetVideoSource;
extern const GroupSet SetVideoSource;

// Config 3.
extern const GroupGet GetVoltageLevel;
extern const GroupSet SetVoltageLevel;
extern const GroupGet GetPowerType;
// The getter gives both delay times (positions in their tables) first, then both switches; the
// setter takes each delay time before its switch.
extern const GroupGet GetDelayTimes;
extern const GroupSet SetDelayTimes;
// Hour, minute, second.
extern const GroupGet GetAlarmTime;
extern const GroupSet SetAlarmTime;
extern const GroupGet GetAlarmSwitch;
extern const GroupSet SetAlarmSwitch;

// iButton and RFID readers.
extern const GroupGet GetIButtonReader;
extern const GroupSet SetIButtonReader;
extern const GroupGet GetRfidReader;
extern const GroupSet SetRfidReader;

// Batteries, read only: backup battery state, smart battery voltage (mV), capacity (%),
// temperature (degrees Celsius).
extern const GroupGet GetBackupBattery;
extern const GroupGet GetSmartBatteryVoltage;
extern const GroupGet GetSmartBatteryCapacity;
extern const GroupGet GetSmartBatteryTemperature;

}  // namespace qhn::device_settings
