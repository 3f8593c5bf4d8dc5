#include "device_utility/pages/tracker_choices.h"

#include <string>

#include "device_control/qhn5876.h"
#include "device_utility/tab_page/value_text.h"
#include "tracker_template.h"

namespace qhn::device_utility {

namespace {

std::u16string Widen(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

std::u16string UndefinedText(std::int32_t) { return u"Undefined"; }

std::u16string SecondsText(std::int32_t seconds) { return Widen(DecimalText(seconds) + " Second"); }

std::u16string NumberText(std::int32_t value) { return Widen(DecimalText(value)); }

}  // namespace

const std::vector<ChoiceSetting>& TrackerChoiceSettings() {
    // clang-format off
    static const std::vector<ChoiceSetting> settings{
        {"Tracker", kTrackerCombo, kTrackerStatus,
         [](std::int32_t* v) { return GetTrackerStatus(v); },
         [](std::int32_t v) { return SetTrackerControl(v); },
         {{"Disable", 0, u"Disable"}, {"Enable", 1, u"Enable"}},
         0, std::nullopt, UndefinedText},
        {"Tracker Mode", kTrackerModeCombo, kTrackerModeStatus,
         [](std::int32_t* v) { return GetTrackerMode(v); },
         [](std::int32_t v) { return SetTrackerMode(v); },
         {{"Event", 0, u"Event"}, {"Continuous + Event", 1, u"Continuous + Event"}},
         0, std::nullopt, UndefinedText},
        {"Activation Time", kActivationTimeCombo, kActivationTimeStatus,
         [](std::int32_t* v) { return GetTrackerDelayTime(v); },
         [](std::int32_t v) { return SetTrackerDelayTime(v); },
         {{"1 min", 60, u"1 min"}, {"2 min", 120, u"2 min"}, {"3 min", 180, u"3 min"},
          {"5 min", 300, u"5 min"}, {"7 min", 420, u"7 min"}, {"10 min", 600, u"10 min"}},
         0, 60, SecondsText},
        {"Send Period", kSendPeriodCombo, kSendPeriodStatus,
         [](std::int32_t* v) { return GetTrackerResponseTime(v); },
         [](std::int32_t v) { return SetTrackerResponseTime(v); },
         {{"1 min", 60, u"1 min"}, {"10 min", 600, u"10 min"}, {"60 min", 3600, u"60 min"},
          {"180 min", 10800, u"180 min"}, {"360 min", 21600, u"360 min"},
          {"720 min", 43200, u"720 min"}},
         0, 1, SecondsText},
        // 16 times the g figure, capped at 255 for 16 g.
        {"Acceleration Force", kAccelerationCombo, kAccelerationStatus,
         [](std::int32_t* v) { return GetTrackerThreshtap(v); },
         [](std::int32_t v) { return SetTrackerThreshtap(v); },
         {{"4 g", 64, u"4 g"}, {"8 g", 128, u"8 g"}, {"12 g", 192, u"12 g"},
          {"16 g", 255, u"16 g"}},
         1, 64, NumberText},
        // 256 times the sine of the angle.
        {"Tilt Angle", kTiltAngleCombo, kTiltAngleStatus,
         [](std::int32_t* v) { return GetTrackerAngle(v); },
         [](std::int32_t v) { return SetTrackerAngle(v); },
         {{"30\u00B0", 128, u"30\u00B0"}, {"40\u00B0", 165, u"40\u00B0"},
          {"50\u00B0", 196, u"50\u00B0"}, {"60\u00B0", 222, u"60\u00B0"}},
         0, 128, NumberText},
        {"SMS", kSmsCombo, kSmsStatus,
         [](std::int32_t* v) { return GetSMSStatus(v); },
         [](std::int32_t v) { return SetSMSControl(v); },
         {{"Disable", 0, u"Disable"}, {"Enable", 1, u"Enable"}},
         0, std::nullopt, UndefinedText},
        {"SMS Coding Type", kSmsCodingCombo, kSmsCodingStatus,
         [](std::int32_t* v) { return GetSMSCodingType(v); },
         [](std::int32_t v) { return SetSMSCodingType(v); },
         {{"ASCII", kSmsCoding8Bit, u"ASCII Code"}, {"Unicode", kSmsCodingUtf16, u"Unicode"}},
         0, std::nullopt, UndefinedText},
    };
    // clang-format on
    return settings;
}

std::u16string ChoiceStatusText(const ChoiceSetting& setting, std::int32_t value) {
    const std::optional<int> index = ChoiceIndexOf(setting, value);
    if (!index) return setting.otherText(value);
    return setting.choices[static_cast<std::size_t>(*index)].status;
}

std::optional<int> ChoiceIndexOf(const ChoiceSetting& setting, std::int32_t value) {
    for (std::size_t i = 0; i < setting.choices.size(); ++i) {
        if (setting.choices[i].value == value) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<std::int32_t> ChoiceValueOf(const ChoiceSetting& setting, int selection) {
    if (selection < 0 || static_cast<std::size_t>(selection) >= setting.choices.size()) {
        return setting.valueWithoutSelection;
    }
    return setting.choices[static_cast<std::size_t>(selection)].value;
}

}  // namespace qhn::device_utility
