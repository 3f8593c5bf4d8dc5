#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qhn::device_settings {

// The values a person picks from, as the device utility's combo boxes list them: an item's
// position is the value it stands for unless its table says otherwise.

const std::vector<std::string>& SwitchItems();         // "Disable", "Enable"
const std::vector<std::string>& SimCardItems();        // "SIM Card 1", "SIM Card 2"
const std::vector<std::string>& MuteItems();           // "Unmute", "Mute"
const std::vector<std::string>& LevelItems();          // "Low", "High"
const std::vector<std::string>& OnOffItems();          // "Off", "On"
const std::vector<std::string>& VideoModeItems();      // "Auto", "Manu"
const std::vector<std::string>& VideoSourceItems();    // "LVDS", "CVBS1" to "CVBS3"
const std::vector<std::string>& PowerOffDelayItems();  // positions in the power-off delay table
const std::vector<std::string>& PowerOnDelayItems();   // positions in the power-on delay table
// Startup and shutdown voltages of a 12 V supply, then of a 24 V supply.
const std::vector<std::string>& VoltageLevelItems();

// Texts of read-only values: the MCU version ("QH587R05"), the hardware revision (0 is "A", up
// to "Z"; "Undefined" past it), millivolts as volts with one decimal ("12.0 V").
std::string McuVersionText(std::int32_t version);
std::string HardwareRevisionText(std::int32_t revision);
std::string VoltageText(std::int32_t millivolts);

// Numbers read as they are, in a range.
struct NumberRange {
    std::int32_t lowest;
    std::int32_t highest;
};
constexpr NumberRange kWatchdogTimeoutSeconds{3, 255};
constexpr NumberRange kPanelLevel{0, 10};
constexpr NumberRange kHour{0, 23};
constexpr NumberRange kMinuteOrSecond{0, 59};
constexpr NumberRange kServerPort{0, 65535};

// A value chosen from a table whose values are not the items' positions: the item's text, the
// device value it stands for, and the text a status shows for that value.
struct Choice {
    const char* item;
    std::int32_t value;
    const char16_t* status;
};

// A single value chosen from a table, with its library getter and setter.
struct ChoiceCalls {
    std::int32_t (*get)(std::int32_t* value);
    std::int32_t (*set)(std::int32_t value);
    std::vector<Choice> choices;
};

const ChoiceCalls& TrackerSwitch();
const ChoiceCalls& TrackerMode();
const ChoiceCalls& TrackerActivationTime();
const ChoiceCalls& TrackerSendPeriod();
const ChoiceCalls& TrackerAccelerationForce();
const ChoiceCalls& TrackerTiltAngle();
const ChoiceCalls& SmsSwitch();
const ChoiceCalls& SmsCodingType();

// SMS coding types: the value picks the SMS content call.
constexpr std::int32_t kSmsCoding8Bit = 0;
constexpr std::int32_t kSmsCodingUtf16 = 1;
// The SMS content's buffers: bytes of the 8-bit text, code units of the UTF-16 text, each with
// its NUL.
constexpr std::int32_t kSmsBytes = 128;
constexpr std::int32_t kSmsUnits = 64;

}  // namespace qhn::device_settings
