#include "device_utility/pages/config3/config3_page.h"

#include <string>

#include "config3_template.h"
#include "device_control/qhn5876.h"
#include "device_settings/group_calls.h"
#include "status_line.h"
#include "ui/application.h"

namespace qhn::device_utility {

namespace {

// Groups of the page, in the order of the staged refresh.
enum Group : int {
    kVoltageLevel,
    kPowerType,
    kDelayTimes,
    kAlarmTime,
    kAlarmSwitch,
};

// The second step of the alarm "Set": the alarm time from the Hour, Min and Sec combos.
const SetButton& AlarmTimerSet() {
    static const SetButton button =
        SetButton(kAlarmSetButton)
            .SendsCombos({kAlarmHourCombo, kAlarmMinuteCombo, kAlarmSecondCombo})
            .Calls(device_settings::SetAlarmTime)
            .Success("Set Alarm Timer Success.")
            .Failure("Set Alarm Timer Failed!!!")
            .Rereads(kAlarmTime);
    return button;
}

}  // namespace

const PageTables& CDialogConfigTab3::Tables() {
    using device_settings::kHour;
    using device_settings::kMinuteOrSecond;
    // clang-format off
    static const PageTables tables = PageTables()
        .Caption("Config 3")
        // The delay items are positions, not numbers of seconds.
        .Combos({
            ComboList(kDelayOffCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kPowerOffCombo).Items(device_settings::PowerOffDelayItems())
                .InitiallySelected(0),
            ComboList(kDelayOnCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kPowerOnCombo).Items(device_settings::PowerOnDelayItems())
                .InitiallySelected(0),
            ComboList(kVoltageLevelCombo).Items(device_settings::VoltageLevelItems())
                .InitiallySelected(0),
            // From 0: an item's position is its number.
            ComboList(kAlarmHourCombo).Items(NumberItems(kHour)).InitiallySelected(0),
            ComboList(kAlarmMinuteCombo).Items(NumberItems(kMinuteOrSecond)).InitiallySelected(0),
            ComboList(kAlarmSecondCombo).Items(NumberItems(kMinuteOrSecond)).InitiallySelected(0),
            ComboList(kAlarmSwitchCombo).Items(SwitchItems()).InitiallySelected(0),
        })
        // Indexed by Group. The delay getter gives both delay times first, then both switches.
        .Groups({
            Getter(device_settings::GetVoltageLevel)
                .Shows(kVoltageLevelEdit, device_settings::VoltageLevelItems())
                .Selects(kVoltageLevelCombo),
            Getter(device_settings::GetPowerType)
                .Shows(kPowerTypeEdit, device_settings::PowerTypeTexts()),
            Getter(device_settings::GetDelayTimes)
                .Shows(kPowerOffEdit, {"20 sec", "1 Min", "5 Mins", "10 Mins", "30 Mins", "1 Hour",
                                       "6 Hours", "18 Hours"})
                .Selects(kPowerOffCombo)
                .Shows(kPowerOnEdit, {"10 sec", "30 sec", "1 Min", "5 Mins", "10 Mins", "15 Mins",
                                      "30 Mins", "1 Hour"})
                .Selects(kPowerOnCombo)
                .Shows(kDelayOffEdit, SwitchItems()).Selects(kDelayOffCombo)
                .Shows(kDelayOnEdit, SwitchItems()).Selects(kDelayOnCombo),
            Getter(device_settings::GetAlarmTime)
                .Shows(kAlarmHourEdit, DecimalText).Selects(kAlarmHourCombo)
                .Shows(kAlarmMinuteEdit, DecimalText).Selects(kAlarmMinuteCombo)
                .Shows(kAlarmSecondEdit, DecimalText).Selects(kAlarmSecondCombo),
            Getter(device_settings::GetAlarmSwitch)
                .Shows(kAlarmSwitchEdit, {"Deiable", "Enable"}).Selects(kAlarmSwitchCombo),
        })
        // The delay setter takes each delay time before its switch.
        .SetButtons({
            SetButton(kVoltageLevelSetButton)
                .SendsCombos({kVoltageLevelCombo})
                .Calls(device_settings::SetVoltageLevel)
                .Success("Set Startup Shutdown Option Success.")
                .Failure("Set Startup Shutdown Option Failed!!!")
                .Rereads(kVoltageLevel),
            SetButton(kDelaySetButton)
                .SendsCombos({kPowerOffCombo, kDelayOffCombo, kPowerOnCombo, kDelayOnCombo})
                .Calls(device_settings::SetDelayTimes)
                .Success("Set Delay Time Option Success.")
                .Failure("Set Delay Time Option Failed!!!")
                .Rereads(kDelayTimes),
            SetButton(kAlarmSwitchSetButton)
                .SendsCombos({kAlarmSwitchCombo})
                .Calls(device_settings::SetAlarmSwitch)
                .Success("Set RTC Control Success.").Failure("Set RTC Control Failed!!!")
                .Rereads(kAlarmSwitch),
        })
        // The first showing reads every group once, 50 ms apart; nothing is read periodically.
        .OnFirstShow(FirstShow::kTimedStages)
        .Stages({GroupRead(kVoltageLevel), GroupRead(kPowerType), GroupRead(kDelayTimes),
                 GroupRead(kAlarmTime), GroupRead(kAlarmSwitch)})
        .StageIntervalMs(50);
    // clang-format on
    return tables;
}

CDialogConfigTab3::CDialogConfigTab3() : TablePage(Config3Template(), Tables()) {
    MapClick(kPowerTypeGetButton, [this] { ReadGroup(kPowerType); });
    MapClick(kAlarmSetButton, [this] { OnSetAlarmTimer(); });
}

void CDialogConfigTab3::OnSetAlarmTimer() {
    // Only the time of day goes to the device, no date.
    const ui::LocalTime now = ui::GetLocalTime();
    if (SetRTCTimer(now.hour, now.minute, now.second) != kSuccess) {
        WriteStatusLine("Set RTC Timer Failed!!!");
        return;
    }
    RunSetButton(AlarmTimerSet());
}

}  // namespace qhn::device_utility
