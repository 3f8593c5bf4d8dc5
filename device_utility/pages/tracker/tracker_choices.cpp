#include "tracker_choices.h"

#include <string>

#include "device_utility/tab_page/value_text.h"
#include "tracker_template.h"

namespace qhn::device_utility {

namespace {

std::string UndefinedText(std::int32_t) { return kUndefinedText; }

std::string SecondsText(std::int32_t seconds) { return DecimalText(seconds) + " Second"; }

}  // namespace

const std::vector<ChoiceSetting>& TrackerChoiceSettings() {
    // clang-format off
    using namespace device_settings;
    using Item = TrackerItem;
    static const std::vector<ChoiceSetting> settings{
        {Item::kTracker, "Tracker", kTrackerCombo, kTrackerStatus, TrackerSwitch(),
         0, std::nullopt, UndefinedText},
        {Item::kTrackerMode, "Tracker Mode", kTrackerModeCombo, kTrackerModeStatus, TrackerMode(),
         0, std::nullopt, UndefinedText},
        {Item::kActivationTime, "Activation Time", kActivationTimeCombo, kActivationTimeStatus,
         TrackerActivationTime(), 0, 60, SecondsText},
        {Item::kSendPeriod, "Send Period", kSendPeriodCombo, kSendPeriodStatus,
         TrackerSendPeriod(), 0, 1, SecondsText},
        {Item::kAccelerationForce, "Acceleration Force", kAccelerationCombo, kAccelerationStatus,
         TrackerAccelerationForce(), 1, 64, DecimalText},
        {Item::kTiltAngle, "Tilt Angle", kTiltAngleCombo, kTiltAngleStatus, TrackerTiltAngle(),
         0, 128, DecimalText, true},
        {Item::kSms, "SMS", kSmsCombo, kSmsStatus, SmsSwitch(),
         0, std::nullopt, UndefinedText},
        {Item::kSmsCodingType, "SMS Coding Type", kSmsCodingCombo, kSmsCodingStatus,
         SmsCodingType(), 0, std::nullopt, UndefinedText},
    };
    // clang-format on
    return settings;
}

std::string ChoiceStatusText(const ChoiceSetting& setting, std::int32_t value) {
    const std::optional<int> index = ChoiceIndexOf(setting, value);
    if (!index) return setting.otherText(value);
    return setting.calls.choices[static_cast<std::size_t>(*index)].StatusText();
}

std::optional<int> ChoiceIndexOf(const ChoiceSetting& setting, std::int32_t value) {
    for (std::size_t i = 0; i < setting.calls.choices.size(); ++i) {
        if (setting.calls.choices[i].value == value) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<std::int32_t> ChoiceValueOf(const ChoiceSetting& setting, int selection) {
    if (selection < 0 || static_cast<std::size_t>(selection) >= setting.calls.choices.size()) {
        return setting.valueWithoutSelection;
    }
    return setting.calls.choices[static_cast<std::size_t>(selection)].value;
}

}  // namespace qhn::device_utility
