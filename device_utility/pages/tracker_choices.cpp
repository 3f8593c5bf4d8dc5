/*
 * Holds the tracker settings that are picked from a combo, and converts between a device value, a
 * combo index and a status text. When reading, the page uses ChoiceStatusText and ChoiceIndexOf;
 * when writing, it uses ChoiceValueOf.
 */
#include "device_utility/pages/tracker_choices.h"

#include <string>

#include "device_utility/tab_page/value_text.h"
#include "tracker_template.h"

namespace qhn::device_utility {

namespace {

// Copies each char into one UTF-16 unit without decoding, so it is right for ASCII only.
std::u16string Widen(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

std::u16string UndefinedText(std::int32_t) { return u"Undefined"; }

std::u16string SecondsText(std::int32_t seconds) { return Widen(DecimalText(seconds) + " Second"); }

std::u16string NumberText(std::int32_t value) { return Widen(DecimalText(value)); }

}  // namespace

// The page's steps pick rows by position, so the order matters. It also recognises the SMS coding
// row by address, which needs the same vector on every call. The number after the calls is the
// initial selection, followed by the value sent when nothing is selected.
const std::vector<ChoiceSetting>& TrackerChoiceSettings() {
    // clang-format off
    static const std::vector<ChoiceSetting> settings{
        {"Tracker", kTrackerCombo, kTrackerStatus, device_settings::TrackerSwitch(),
         0, std::nullopt, UndefinedText},
        {"Tracker Mode", kTrackerModeCombo, kTrackerModeStatus, device_settings::TrackerMode(),
         0, std::nullopt, UndefinedText},
        {"Activation Time", kActivationTimeCombo, kActivationTimeStatus,
         device_settings::TrackerActivationTime(), 0, 60, SecondsText},
        {"Send Period", kSendPeriodCombo, kSendPeriodStatus, device_settings::TrackerSendPeriod(),
         0, 1, SecondsText},
        {"Acceleration Force", kAccelerationCombo, kAccelerationStatus,
         device_settings::TrackerAccelerationForce(), 1, 64, NumberText},
        {"Tilt Angle", kTiltAngleCombo, kTiltAngleStatus, device_settings::TrackerTiltAngle(),
         0, 128, NumberText},
        {"SMS", kSmsCombo, kSmsStatus, device_settings::SmsSwitch(),
         0, std::nullopt, UndefinedText},
        {"SMS Coding Type", kSmsCodingCombo, kSmsCodingStatus, device_settings::SmsCodingType(),
         0, std::nullopt, UndefinedText},
    };
    // clang-format on
    return settings;
}

std::u16string ChoiceStatusText(const ChoiceSetting& setting, std::int32_t value) {
    const std::optional<int> index = ChoiceIndexOf(setting, value);
    if (!index) return setting.otherText(value);
    return setting.calls.choices[static_cast<std::size_t>(*index)].status;
}

// The first choice with the value wins; a value outside the choices has no index, and the combo
// then keeps its selection.
std::optional<int> ChoiceIndexOf(const ChoiceSetting& setting, std::int32_t value) {
    for (std::size_t i = 0; i < setting.calls.choices.size(); ++i) {
        if (setting.calls.choices[i].value == value) return static_cast<int>(i);
    }
    return std::nullopt;
}

// With no selection (-1), Tilt Angle gives 128, while Tracker gives no value and its write fails
// without calling the device.
std::optional<std::int32_t> ChoiceValueOf(const ChoiceSetting& setting, int selection) {
    if (selection < 0 || static_cast<std::size_t>(selection) >= setting.calls.choices.size()) {
        return setting.valueWithoutSelection;
    }
    return setting.calls.choices[static_cast<std::size_t>(selection)].value;
}

}  // namespace qhn::device_utility
