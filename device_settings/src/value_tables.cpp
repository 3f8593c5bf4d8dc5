/*
 * Supplies the fixed texts of the settings and ties some of them to the device's getter and setter
 * calls. The plain lists carry no numbers: passed to ValueFormat::Items, an entry's position is
 * its device value. The ChoiceCalls tables give the number explicitly, beside a getter, a setter
 * and the text in both narrow and UTF-16 form. Lists and tables are function-local statics, built
 * on the first call and returned by reference, so callers share one object. The three functions
 * between them only format numbers for display.
 */
#include "device_settings/value_tables.h"

#include <cstdio>

#include "device_control/qhn5876.h"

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

// Pads to at least two digits: 7 gives "QH587R07" and 123 gives "QH587R123". Even the longest
// 32-bit number fits the buffer.
std::string McuVersionText(std::int32_t version) {
    char text[32];
    std::snprintf(text, sizeof text, "QH587R%02d", version);
    return text;
}

std::string HardwareRevisionText(std::int32_t revision) {
    // Only 0 to 25 have a letter, 0 being A and 25 being Z; negative numbers are caught here too,
    // before the cast.
    if (revision < 0 || revision > 'Z' - 'A') return "Undefined";
    return std::string(1, static_cast<char>('A' + revision));
}

std::string VoltageText(std::int32_t millivolts) {
    char text[32];
    // Dividing by 1000.0 rather than 1000 keeps the fraction: 12345 is shown as "12.3 V".
    std::snprintf(text, sizeof text, "%2.1f V", millivolts / 1000.0);
    return text;
}

// Each row holds the narrow text, the device value and the UTF-16 text. The two texts are separate
// literals, so a change to one has to be made in the other as well.
const ChoiceCalls& TrackerSwitch() {
    static const ChoiceCalls calls{[](std::int32_t* v) { return GetTrackerStatus(v); },
                                   [](std::int32_t v) { return SetTrackerControl(v); },
                                   {{"Disable", 0, u"Disable"}, {"Enable", 1, u"Enable"}}};
    return calls;
}

const ChoiceCalls& TrackerMode() {
    static const ChoiceCalls calls{
        [](std::int32_t* v) { return GetTrackerMode(v); },
        [](std::int32_t v) { return SetTrackerMode(v); },
        {{"Event", 0, u"Event"}, {"Continuous + Event", 1, u"Continuous + Event"}}};
    return calls;
}

// The numbers are seconds, so "7 min" is 420. A reading between the steps, such as 90, matches no
// row.
const ChoiceCalls& TrackerActivationTime() {
    static const ChoiceCalls calls{[](std::int32_t* v) { return GetTrackerDelayTime(v); },
                                   [](std::int32_t v) { return SetTrackerDelayTime(v); },
                                   {{"1 min", 60, u"1 min"},
                                    {"2 min", 120, u"2 min"},
                                    {"3 min", 180, u"3 min"},
                                    {"5 min", 300, u"5 min"},
                                    {"7 min", 420, u"7 min"},
                                    {"10 min", 600, u"10 min"}}};
    return calls;
}

// Also in seconds, from 60 up to 43200 for 720 minutes, but with other steps than the activation
// time.
const ChoiceCalls& TrackerSendPeriod() {
    static const ChoiceCalls calls{[](std::int32_t* v) { return GetTrackerResponseTime(v); },
                                   [](std::int32_t v) { return SetTrackerResponseTime(v); },
                                   {{"1 min", 60, u"1 min"},
                                    {"10 min", 600, u"10 min"},
                                    {"60 min", 3600, u"60 min"},
                                    {"180 min", 10800, u"180 min"},
                                    {"360 min", 21600, u"360 min"},
                                    {"720 min", 43200, u"720 min"}}};
    return calls;
}

// 16 times the g figure, capped at 255 for 16 g.
const ChoiceCalls& TrackerAccelerationForce() {
    // 12 g gives 192. By the same rule 16 g would be 256, which is where the cap applies.
    static const ChoiceCalls calls{[](std::int32_t* v) { return GetTrackerThreshtap(v); },
                                   [](std::int32_t v) { return SetTrackerThreshtap(v); },
                                   {{"4 g", 64, u"4 g"},
                                    {"8 g", 128, u"8 g"},
                                    {"12 g", 192, u"12 g"},
                                    {"16 g", 255, u"16 g"}}};
    return calls;
}

// 256 times the sine of the angle.
const ChoiceCalls& TrackerTiltAngle() {
    // Results are rounded to the nearest whole number: the sine of 40 degrees is about 0.643,
    // giving 164.6 and so 165. The degree sign in the narrow text is encoded in the compiler's
    // execution character set, which has to be UTF-8 for it to match UTF-8 input; the u"" text is
    // UTF-16 in any case.
    static const ChoiceCalls calls{[](std::int32_t* v) { return GetTrackerAngle(v); },
                                   [](std::int32_t v) { return SetTrackerAngle(v); },
                                   {{"30\u00B0", 128, u"30\u00B0"},
                                    {"40\u00B0", 165, u"40\u00B0"},
                                    {"50\u00B0", 196, u"50\u00B0"},
                                    {"60\u00B0", 222, u"60\u00B0"}}};
    return calls;
}

const ChoiceCalls& SmsSwitch() {
    static const ChoiceCalls calls{[](std::int32_t* v) { return GetSMSStatus(v); },
                                   [](std::int32_t v) { return SetSMSControl(v); },
                                   {{"Disable", 0, u"Disable"}, {"Enable", 1, u"Enable"}}};
    return calls;
}

// The first row is the one place in these tables where the narrow and the UTF-16 text differ:
// "ASCII" against "ASCII Code". The values come from named constants rather than literal numbers.
const ChoiceCalls& SmsCodingType() {
    static const ChoiceCalls calls{
        [](std::int32_t* v) { return GetSMSCodingType(v); },
        [](std::int32_t v) { return SetSMSCodingType(v); },
        {{"ASCII", kSmsCoding8Bit, u"ASCII Code"}, {"Unicode", kSmsCodingUtf16, u"Unicode"}}};
    return calls;
}

}  // namespace qhn::device_settings
