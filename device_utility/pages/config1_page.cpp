/*
 * Describes the Config 1 page mainly as data: which getter fills which edits and combos, which
 * button sends which combos to which setter, and what is read on the first showing and
 * periodically after it. The constructor hands these tables and the control layout to TablePage,
 * which works from them. A Group value is the index of its getter in the table, and the stages,
 * periodic steps and Set buttons name groups by it. Two things are coded by hand: the BIOS
 * version, which belongs to no group, and the System Info "Update" button, which clears several
 * groups before reading them.
 */
#include "device_utility/pages/config1_page.h"

#include <array>
#include <cstdio>
#include <string>

#include "config1_template.h"
#include "device_control/qhn5876.h"
#include "device_settings/group_calls.h"
#include "device_text.h"

namespace qhn::device_utility {

namespace {

// Groups of the page, in the order of kGroups below.
enum Group : int {
    // Enumerators count up from 0 without gaps because they index the getter list. kIoBoard is 5
    // and GetIoBoard is the sixth getter; a group added here needs its getter at the same place
    // there, or later groups would read the wrong values.
    kMcuVersion,
    kHardwareVersion,
    kIgnition,
    kInputVoltage,
    kInputFrequency,
    kIoBoard,
    // From here on a group read also selects entries in combos; the groups above only fill edits.
    kWwan,
    kSimCard,
    kWifi,
    kBluetooth,
    kGps,
    // One getter yields both the switch and the timeout, so both watchdog Set buttons name this
    // group for rereading.
    kWatchdog,
};

// The System Info groups that "Update" empties and reads again, in order.
constexpr Group kSystemInfoGroups[] = {kMcuVersion,   kHardwareVersion, kIgnition,
                                       kInputVoltage, kInputFrequency,  kIoBoard};

// Used both for the array and for the size passed to the BIOS call, so the two cannot drift apart.
constexpr int kBiosBufferSize = 32;
// Besides being the lower bound, this is the offset between a combo index and its seconds: index 0
// stands for this timeout.
constexpr int kLowestWatchdogTimeout = device_settings::kWatchdogTimeoutSeconds.lowest;
// Inclusive: the highest timeout gets its own combo entry.
constexpr int kHighestWatchdogTimeout = device_settings::kWatchdogTimeoutSeconds.highest;

// Turns a reading such as 60 into "60 Hz". The longest 32-bit number takes 11 characters, so with
// the unit and the terminator 15 of the 32 bytes are used.
std::string FrequencyText(std::int32_t hertz) {
    char text[32];
    std::snprintf(text, sizeof text, "%d Hz", hertz);
    return text;
}

// Gives the timeout edit its unit, so 30 becomes "30 Sec". At most 16 of the 32 bytes are needed.
std::string SecondsText(std::int32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d Sec", seconds);
    return text;
}

// Makes one entry per second, ascending and without gaps. Both directions depend on this: a
// reading selects the entry at seconds minus the lowest timeout, and the Set button adds the
// lowest timeout back. Skipping or reordering values would break that arithmetic.
std::vector<std::string> WatchdogTimeoutItems() {
    std::vector<std::string> items;
    for (int seconds = kLowestWatchdogTimeout; seconds <= kHighestWatchdogTimeout; ++seconds) {
        items.push_back(std::to_string(seconds));
    }
    return items;
}

}  // namespace

// Built once, on the first call, and shared from then on. In a getter entry, Selects belongs to
// the Shows just before it, and a further Shows starts the next value: for GetWatchdog the switch
// comes first and the timeout second. A combo's index serves as the value unless an offset is
// given. SendsCombos lists the combos in the order in which the setter receives their values.
const PageTables& CDialogConfigTab1::Tables() {
    // clang-format off
    static const PageTables tables = PageTables()
        .Caption("Config 1")
        .Combos({
            ComboList(kWwanCombo).Items(SwitchItems()).InitiallySelected(1),
            ComboList(kWwanWakeupCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kWifi1Combo).Items(SwitchItems()).InitiallySelected(1),
            ComboList(kWifi2Combo).Items(SwitchItems()).InitiallySelected(1),
            ComboList(kWifi3Combo).Items(SwitchItems()).InitiallySelected(1),
            ComboList(kBtCombo).Items(SwitchItems()).InitiallySelected(1),
            ComboList(kGpsCombo).Items(SwitchItems()).InitiallySelected(1),
            ComboList(kWdtCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kWdtTimeoutCombo).Items(WatchdogTimeoutItems()).InitiallySelected(0),
            ComboList(kSimCardCombo).Items(device_settings::SimCardItems()).InitiallySelected(0),
        })
        // Indexed by Group.
        .Groups({
            Getter(device_settings::GetMcuVersion)
                .Shows(kMcuVersionEdit, device_settings::McuVersionText),
            Getter(device_settings::GetHardwareRevision)
                .Shows(kHardwareVersionEdit, device_settings::HardwareRevisionText),
            Getter(device_settings::GetIgnition)
                .Shows(kIgnitionEdit, {"OFF", "ON"}),
            Getter(device_settings::GetSupplyVoltage)
                .Shows(kInputVoltageEdit, VoltageText),
            Getter(device_settings::GetInputFrequency)
                .Shows(kInputFrequencyEdit, FrequencyText).FailureText("? Hz"),
            Getter(device_settings::GetIoBoard)
                .Shows(kIoBoardEdit, {"Waterproof IO", "Standard IO"}),
            Getter(device_settings::GetWwan)
                .Shows(kWwanEdit, SwitchText()).Selects(kWwanCombo)
                .Shows(kWwanWakeupEdit, SwitchText()).Selects(kWwanWakeupCombo),
            Getter(device_settings::GetSimCard)
                .Shows(kSimCardEdit, {"1", "2"}).Selects(kSimCardCombo),
            Getter(device_settings::GetWifi)
                .Shows(kWifi1Edit, SwitchText()).Selects(kWifi1Combo)
                .Shows(kWifi2Edit, SwitchText()).Selects(kWifi2Combo)
                .Shows(kWifi3Edit, SwitchText()).Selects(kWifi3Combo),
            Getter(device_settings::GetBluetooth)
                .Shows(kBtEdit, SwitchText()).Selects(kBtCombo),
            Getter(device_settings::GetGps)
                .Shows(kGpsEdit, SwitchText()).Selects(kGpsCombo),
            Getter(device_settings::GetWatchdog)
                .Shows(kWdtEdit, SwitchText()).Selects(kWdtCombo)
                .Shows(kWdtTimeoutEdit, SecondsText)
                    .Selects(kWdtTimeoutCombo, kLowestWatchdogTimeout),
        })
        .SetButtons({
            SetButton(kWwanSetButton)
                .SendsCombos({kWwanCombo, kWwanWakeupCombo})
                .Calls(device_settings::SetWwan)
                .Success("Set WWAN Control success.").Failure("Set WWAN Control failed!!!")
                .Rereads(kWwan),
            SetButton(kWifiSetButton)
                .SendsCombos({kWifi1Combo, kWifi2Combo, kWifi3Combo})
                .Calls(device_settings::SetWifi)
                .Success("Set WiFi Control success.").Failure("Set WiFi Control failed!!!")
                .Rereads(kWifi),
            SetButton(kBtSetButton)
                .SendsCombos({kBtCombo})
                .Calls(device_settings::SetBluetooth)
                .Success("Set BT Control success.").Failure("Set BT Control failed!!!")
                .Rereads(kBluetooth),
            SetButton(kGpsSetButton)
                .SendsCombos({kGpsCombo})
                .Calls(device_settings::SetGps)
                .Success("Set GPS Control success.").Failure("Set GPS Control failed!!!")
                .Rereads(kGps),
            SetButton(kWdtSetButton)
                .SendsCombos({kWdtCombo})
                .Calls(device_settings::SetWatchdogSwitch)
                .Success("Set Watchdog Control success.").Failure("Set Watchdog Control failed!!!")
                .Rereads(kWatchdog),
            SetButton(kWdtTimeoutSetButton)
                .SendsCombos({kWdtTimeoutCombo})
                .Calls([](const Values& s) {
                    // The combo delivers an index, while the device call wants seconds. If the
                    // lowest timeout were 10, index 5 would be sent as 15. This undoes the offset
                    // passed to Selects for the same combo, so both must use the same constant.
                    return device_settings::SetWatchdogTimeout({s[0] + kLowestWatchdogTimeout});
                })
                .Success("Set Watchdog Timer success.").Failure("Set Watchdog Timer failed!!!")
                .Rereads(kWatchdog),
            SetButton(kSimCardSelectButton)
                .SendsCombos({kSimCardCombo})
                .Calls(device_settings::SetSimCard)
                .Success("Set SIM Card Select Success.").Failure("Set SIM Card Select Failed!!!")
                .Rereads(kSimCard),
        })
        // The first showing reads every group once, 100 ms apart.
        .OnFirstShow(FirstShow::kTimedStages)
        .Stages({GroupRead(kMcuVersion), GroupRead(kHardwareVersion), GroupRead(kIgnition),
                 GroupRead(kInputVoltage), GroupRead(kInputFrequency), GroupRead(kIoBoard),
                 GroupRead(kWwan), GroupRead(kSimCard), GroupRead(kWifi), GroupRead(kBluetooth),
                 GroupRead(kGps), GroupRead(kWatchdog)})
        .StageIntervalMs(100)
        // Voltage and frequency in turn, every 200 ms; each showing reads one of them at once.
        .PeriodicSteps({GroupRead(kInputVoltage), GroupRead(kInputFrequency)})
        .PeriodicStartMs(0)
        .PeriodicMs(200);
    // clang-format on
    return tables;
}

// The layout and the tables are both function-local statics, so they outlive the page and the base
// class can refer to them throughout its life.
CDialogConfigTab1::CDialogConfigTab1() : TablePage(Config1Template(), Tables()) {
    // Mapped by hand because this button sends nothing and covers six groups.
    MapClick(kSystemInfoUpdateButton, [this] { OnUpdateSystemInfo(); });
}

// The base class sets up the page first; then the BIOS version is read. This is the one place that
// reads it, so neither "Update" nor the staged and periodic reads refresh it.
bool CDialogConfigTab1::OnInitDialog() {
    TablePage::OnInitDialog();
    ReadBiosVersion();
    return true;
}

// Writes either the version text or "unknown" into the edit, so a failed call is visible and does
// not leave the field empty.
void CDialogConfigTab1::ReadBiosVersion() {
    // Zero-filled, so any bytes the call leaves untouched are terminators rather than stray
    // characters.
    std::array<char, kBiosBufferSize> buffer{};
    // A zero return counts as failure, and the buffer is then not looked at.
    const bool ok = Get_BIOS_Version(buffer.data(), kBiosBufferSize) != 0;
    GetDlgItem(kBiosVersionEdit).SetWindowText(ok ? TextWithin(buffer) : std::string("unknown"));
}

// Works in two passes with a repaint between them. Clearing and reading group by group would leave
// old values standing in the later fields while the earlier groups are being read.
void CDialogConfigTab1::OnUpdateSystemInfo() {
    for (Group group : kSystemInfoGroups) {
        // The group doubles as the index into the table, so the edits to clear are found there,
        // and a field added to one of these groups is cleared without a change here.
        const auto& fields = Tables().groups[group].fields;
        for (const Field& field : fields) GetDlgItem(field.editId).SetWindowText("");
    }
    // The emptied fields are seen before the reads block the window.
    RedrawNow();
    for (Group group : kSystemInfoGroups) ReadGroup(group);
}

}  // namespace qhn::device_utility
