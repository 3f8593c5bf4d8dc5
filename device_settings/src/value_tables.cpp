#include "device_settings/value_tables.h"

#include <cstdio>

#include "models/models.h"

namespace qhn::device_settings {

const std::vector<std::string>& SwitchItems() {
    static const std::vector<std::string> items{"Disable", "Enable"};
    return items;
}

const std::vector<std::string>& SimCardItems() {
    static const std::vector<std::string> items{"SIM Card 1", "SIM Card 2"};
    return items;
}

// Mute is 1 and Unmute is 0, so the number says whether the sound is off, the reverse of an enable
// switch.
const std::vector<std::string>& MuteItems() {
    static const std::vector<std::string> items{"Unmute", "Mute"};
    return items;
}

const std::vector<std::string>& LevelItems() {
    static const std::vector<std::string> items{"Low", "High"};
    return items;
}

const std::vector<std::string>& OnOffItems() {
    static const std::vector<std::string> items{"Off", "On"};
    return items;
}

const std::vector<std::string>& VideoModeItems() {
    static const std::vector<std::string> items{"Auto", "Manu"};
    return items;
}

// The order is the device's numbering: 0 is LVDS and 2 is CVBS2.
const std::vector<std::string>& VideoSourceItems() {
    static const std::vector<std::string> items{"LVDS", "CVBS1", "CVBS2", "CVBS3"};
    return items;
}

// The device value is the position, not a duration: "1 Hour" is 5 and "6 Hours" is 6. A new entry
// anywhere but at the end would shift the later ones.
const std::vector<std::string>& PowerOffDelayItems() {
    static const std::vector<std::string> items{"20 Sec",  "1 Min",  "5 Mins",  "10 Mins",
                                                "30 Mins", "1 Hour", "6 Hours", "18 Hours"};
    return items;
}

// Same scheme as the power-off list but with other steps, so 3 means "5 Mins" here and "10 Mins"
// there. "1Min" is written without a blank, and folding adds none, so "1 Min" does not match it.
const std::vector<std::string>& PowerOnDelayItems() {
    static const std::vector<std::string> items{"10 Sec",  "30 Sec",  "1Min",    "5 Mins",
                                                "10 Mins", "15 Mins", "30 Mins", "1 Hour"};
    return items;
}

// The runs of blanks are part of the canonical text. A person may type single blanks, since Check
// folds both sides before comparing. The last two rows both start with 12.5V and differ in their
// second and fourth figures.
const std::vector<std::string>& VoltageLevelItems() {
    static const std::vector<std::string> items{
        "11.5V  10.5V    23.0V   21.0V",
        "12.0V  11.0V    24.0V   22.0V",
        "12.5V  11.0V    25.0V   22.0V",
        "12.5V  11.5V    25.0V   23.0V",
    };
    return items;
}

const std::vector<std::string>& IgnitionTexts() {
    static const std::vector<std::string> texts{"OFF", "ON"};
    return texts;
}

const std::vector<std::string>& IoBoardTexts() {
    static const std::vector<std::string> texts{"Waterproof IO", "Standard IO"};
    return texts;
}

const std::vector<std::string>& PowerTypeTexts() {
    static const std::vector<std::string> texts{"9~60V(default)", "Reserved(9~60)", "24V", "12V"};
    return texts;
}

const std::vector<std::string>& BackupBatteryTexts() {
    static const std::vector<std::string> texts{"N/A", "Charge Finish.", "Charge Now.",
                                                "Discharge Now.", "Charge Stop."};
    return texts;
}

std::string McuVersionText(std::int32_t version) {
    char text[32];
    std::snprintf(text, sizeof text, "%sR%02d", models::deviceUtilityModel().mcuTag, version);
    return text;
}

std::string HardwareRevisionText(std::int32_t revision) {
    if (revision < 0 || revision > 'Z' - 'A') return kUndefinedText;
    return std::string(1, static_cast<char>('A' + revision));
}

std::string VoltageText(std::int32_t millivolts) {
    char text[32];
    // Dividing by 1000.0 rather than 1000 keeps the fraction: 12345 is shown as "12.3 V".
    std::snprintf(text, sizeof text, "%2.1f V", millivolts / 1000.0);
    return text;
}

std::string FrequencyText(std::int32_t hertz) { return DecimalText(hertz) + " Hz"; }

std::string TemperatureText(std::int32_t celsius) { return DecimalText(celsius) + "\u00B0C"; }

std::string DecimalText(std::int32_t value) { return std::to_string(value); }

}  // namespace qhn::device_settings
