#include "device_utility/pages/config3_page.h"

#include <iterator>
#include <string>

#include "config3_template.h"
#include "device_control/qhn5876.h"
#include "status_line.h"
#include "ui/application.h"

namespace qhn::device_utility {

namespace {

// Groups of the page, in the order of the staged refresh.
enum Group : int {
    // The values are positions in the Groups list of Tables(), starting at 0. A group inserted in
    // one place but not at the same position in the other would make buttons and stages read the
    // wrong settings.
    kVoltageLevel,
    kPowerType,
    kDelayTimes,
    kAlarmTime,
    kAlarmSwitch,
};

// Startup and shutdown voltages of a 12 V supply, then of a 24 V supply; the status shows the
// item's own text.
constexpr const char* kVoltageLevels[] = {
    "11.5V  10.5V    23.0V   21.0V",
    "12.0V  11.0V    24.0V   22.0V",
    "12.5V  11.0V    25.0V   22.0V",
    "12.5V  11.5V    25.0V   23.0V",
};

constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;

std::string VoltageLevelText(std::int32_t level) {
    if (level < 0 || level >= static_cast<std::int32_t>(std::size(kVoltageLevels))) {
        return kUndefinedText;
    }
    return kVoltageLevels[level];
}

// "0" to count - 1: an item's position is its number.
std::vector<std::string> NumberItems(int count) {
    std::vector<std::string> items;
    // Because position and number agree, a combo's selected index can go to the alarm setter as
    // the hour, minute or second without conversion. A count of 60 ends at "59"; a count of 0
    // gives an empty list.
    for (int n = 0; n < count; ++n) items.push_back(std::to_string(n));
    return items;
}

const PageTables& Config3Tables() {
    // clang-format off
    static const PageTables tables{
        // Combo boxes: id, items, initial selection. The delay items are positions, not
        // numbers of seconds.
        {
            {kDelayOffCombo, SwitchItems(), 0},
            {kPowerOffCombo, {"20 Sec", "1 Min", "5 Mins", "10 Mins", "30 Mins", "1 Hour",
                              "6 Hours", "18 Hours"}, 0},
            {kDelayOnCombo, SwitchItems(), 0},
            {kPowerOnCombo, {"10 Sec", "30 Sec", "1Min", "5 Mins", "10 Mins", "15 Mins",
                             "30 Mins", "1 Hour"}, 0},
            {kVoltageLevelCombo, {std::begin(kVoltageLevels), std::end(kVoltageLevels)}, 0},
            {kAlarmHourCombo, NumberItems(kHoursPerDay), 0},
            {kAlarmMinuteCombo, NumberItems(kMinutesPerHour), 0},
            {kAlarmSecondCombo, NumberItems(kSecondsPerMinute), 0},
            {kAlarmSwitchCombo, SwitchItems(), 0},
        },
        // Groups, indexed by Group: getter, then the edit and text of each out-value. The delay
        // getter gives both delay times first, then both switches.
        {
            {[](Values& v) { return GetStartupShutdownOption(&v[0]); },
             {{kVoltageLevelEdit, VoltageLevelText}}},
            {[](Values& v) { return GetPowerType(&v[0]); },
             {{kPowerTypeEdit, {"9~60V(default)", "Reserved(9~60)", "24V", "12V"}}}},
            {[](Values& v) { return GetDelayTimeOption(&v[0], &v[1], &v[2], &v[3]); },
             {{kPowerOffEdit, {"20 sec", "1 Min", "5 Mins", "10 Mins", "30 Mins", "1 Hour",
                               "6 Hours", "18 Hours"}},
              {kPowerOnEdit, {"10 sec", "30 sec", "1 Min", "5 Mins", "10 Mins", "15 Mins",
                              "30 Mins", "1 Hour"}},
              {kDelayOffEdit, SwitchText()},
              {kDelayOnEdit, SwitchText()}}},
            {[](Values& v) { return GetAlarmTimer(&v[0], &v[1], &v[2]); },
             {{kAlarmHourEdit, DecimalText},
              {kAlarmMinuteEdit, DecimalText},
              {kAlarmSecondEdit, DecimalText}}},
            {[](Values& v) { return GetRTCStatus(&v[0]); },
             {{kAlarmSwitchEdit, {"Deiable", "Enable"}}}},
        },
        // Set buttons: button, combos sent, setter, success text, failure text, group re-read.
        // The delay setter takes each delay time before its switch.
        {
            {kVoltageLevelSetButton, {kVoltageLevelCombo},
             [](const Values& s) { return SetStartupShutdownOption(s[0]); },
             "Set Startup Shutdown Option Success.", "Set Startup Shutdown Option Failed!!!",
             kVoltageLevel},
            {kDelaySetButton, {kPowerOffCombo, kDelayOffCombo, kPowerOnCombo, kDelayOnCombo},
             [](const Values& s) { return SetDelayTimeOption(s[0], s[1], s[2], s[3]); },
             "Set Delay Time Option Success.", "Set Delay Time Option Failed!!!", kDelayTimes},
            {kAlarmSwitchSetButton, {kAlarmSwitchCombo},
             [](const Values& s) { return SetRTCControl(s[0]); },
             "Set RTC Control Success.", "Set RTC Control Failed!!!", kAlarmSwitch},
        },
        // Staged refresh: every group once, 50 ms apart.
        {kVoltageLevel, kPowerType, kDelayTimes, kAlarmTime, kAlarmSwitch},
        50,
        // No periodic refresh.
        {},
        0,
    };
    // clang-format on
    return tables;
}

// The second step of the alarm "Set": the alarm time from the Hour, Min and Sec combos.
const SetButton& AlarmTimerSet() {
    static const SetButton button{
        kAlarmSetButton,
        {kAlarmHourCombo, kAlarmMinuteCombo, kAlarmSecondCombo},
        [](const Values& s) { return SetAlarmTimer(s[0], s[1], s[2]); },
        "Set Alarm Timer Success.",
        "Set Alarm Timer Failed!!!",
        kAlarmTime,
    };
    return button;
}

}  // namespace

CDialogConfigTab3::CDialogConfigTab3() : TabPage(Config3Template(), Config3Tables()) {
    MapClick(kPowerTypeGetButton, [this] { ReadGroup(kPowerType); });
    MapClick(kAlarmSetButton, [this] { OnSetAlarmTimer(); });
}

// Sets the device's clock from the local time and then the alarm from the combos, so that the
// alarm is compared with a current clock. The two writes are not undone together: if the alarm
// write fails, the new clock time stays.
void CDialogConfigTab3::OnSetAlarmTimer() {
    // Only the time of day goes to the device, no date.
    const ui::LocalTime now = ui::GetLocalTime();
    // At 14:05:09 this sends 14, 5 and 9. On failure the alarm is not sent, and the status line
    // tells which of the two steps went wrong.
    if (SetRTCTimer(now.hour, now.minute, now.second) != kSuccess) {
        WriteStatusLine("Set RTC Timer Failed!!!");
        return;
    }
    // From here the button's own texts report the result, and its Rereads entry names the alarm
    // time group to show again.
    RunSetButton(AlarmTimerSet());
}

}  // namespace qhn::device_utility
