#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qhn::device_settings {

// The values a person picks from, as the device utility's combo boxes list them: an item's
// position is the value it stands for.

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

// Texts of read-only values, as the pages show them: a table indexed by the value, or a format.
// A page shows a value outside a table as kUndefinedText.
constexpr const char* kUndefinedText = "Undefined";
const std::vector<std::string>& IgnitionTexts();       // "OFF", "ON"
const std::vector<std::string>& IoBoardTexts();        // "Waterproof IO", "Standard IO"
const std::vector<std::string>& PowerTypeTexts();      // "9~60V(default)", ..., "12V"
const std::vector<std::string>& BackupBatteryTexts();  // "N/A", "Charge Finish.", ...
// The MCU version ("QH587R05"), the hardware revision (0 is "A", up to "Z"; "Undefined" past
// it), millivolts as volts with one decimal ("12.0 V"), hertz ("50 Hz"), degrees Celsius
// ("35°C", in UTF-8), and a number in decimal as "%d" writes it.
std::string McuVersionText(std::int32_t version);
std::string HardwareRevisionText(std::int32_t revision);
std::string VoltageText(std::int32_t millivolts);
std::string FrequencyText(std::int32_t hertz);
std::string TemperatureText(std::int32_t celsius);
std::string DecimalText(std::int32_t value);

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

}  // namespace qhn::device_settings
