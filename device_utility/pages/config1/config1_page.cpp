/*
 * Builds the Config 1 page from one set of tables: how each group of device values is read and
 * shown, which combos a Set button sends, and which groups are read on the first showing and
 * periodically. The base class runs those tables, so setting a value goes from combo position to
 * device call, then to a fresh read of the same group. Two things stay outside the tables' own
 * steps: the BIOS version, read when the dialog is created, and the System Info "Update" button,
 * which empties its fields and reads them again. Group numbers tie the parts together, as they
 * index the table of getters.
 */
#include "device_utility/pages/config1/config1_page.h"

#include <cstdio>
#include <string>

#include "config1_template.h"
#include "device_settings/group_calls.h"

namespace qhn::device_utility {

namespace {

// Groups of the page, in the order of kGroups below.
enum Group : int {
    // Numbering starts at 0 and follows the entries passed to Groups() in Tables(). A group added
    // or moved here must be added or moved there too, or reads, stages and Set buttons would use
    // another group's getter and fields.
    kMcuVersion,
    kHardwareVersion,
    kIgnition,
    // This group and the next are also the two periodic steps. They take turns every 200 ms, so
    // each one is read about every 400 ms.
    kInputVoltage,
    kInputFrequency,
    kIoBoard,
    // One read fills two edits and can select two combos; kWifi does the same for three.
    kWwan,
    kSimCard,
    kWifi,
    kBluetooth,
    kGps,
    // Holds both the switch and the timeout, so the Set buttons of both read this one group again.
    kWatchdog,
};

// The System Info groups that "Update" empties and reads again, in order.
constexpr Group kSystemInfoGroups[] = {kMcuVersion,   kHardwareVersion, kIgnition,
                                       kInputVoltage, kInputFrequency,  kIoBoard};

// Converts between seconds and positions in the timeout combo, whose first item is this number.
// The getter's Selects() and the Set button's call must both use it, or the combo would select one
// timeout and send another.
constexpr int kLowestWatchdogTimeout = device_settings::kWatchdogTimeoutSeconds.lowest;

std::string SecondsText(std::int32_t seconds) {
    // The longest result, "-2147483648 Sec", takes 16 bytes with its terminator, so no 32-bit
    // value is cut short.
    char text[32];
    std::snprintf(text, sizeof text, "%d Sec", seconds);
    return text;
}

}  // namespace

// The tables are built on the first call and kept for the life of the program. They have to be
// static, because TablePage holds only a reference to them and OnUpdateSystemInfo looks up fields
// in the same object. Within a group, the order of the Shows() entries follows the order of the
// values its getter delivers, and SendsCombos() fixes the order of the positions its setter
// receives.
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
            ComboList(kWdtTimeoutCombo).Items(NumberItems(device_settings::kWatchdogTimeoutSeconds))
                .InitiallySelected(0),
            ComboList(kSimCardCombo).Items(device_settings::SimCardItems()).InitiallySelected(0),
        })
        // Indexed by Group.
        .Groups({
            Getter(device_settings::GetMcuVersion)
                .Shows(kMcuVersionEdit, device_settings::McuVersionText),
            Getter(device_settings::GetHardwareRevision)
                .Shows(kHardwareVersionEdit, device_settings::HardwareRevisionText),
            Getter(device_settings::GetIgnition)
                .Shows(kIgnitionEdit, device_settings::IgnitionTexts()),
            Getter(device_settings::GetSupplyVoltage)
                .Shows(kInputVoltageEdit, device_settings::VoltageText),
            Getter(device_settings::GetInputFrequency)
                .Shows(kInputFrequencyEdit, device_settings::FrequencyText).FailureText("? Hz"),
            Getter(device_settings::GetIoBoard)
                .Shows(kIoBoardEdit, device_settings::IoBoardTexts()),
            Getter(device_settings::GetWwan)
                .Shows(kWwanEdit, SwitchItems()).Selects(kWwanCombo)
                .Shows(kWwanWakeupEdit, SwitchItems()).Selects(kWwanWakeupCombo),
            Getter(device_settings::GetSimCard)
                .Shows(kSimCardEdit, {"1", "2"}).Selects(kSimCardCombo),
            Getter(device_settings::GetWifi)
                .Shows(kWifi1Edit, SwitchItems()).Selects(kWifi1Combo)
                .Shows(kWifi2Edit, SwitchItems()).Selects(kWifi2Combo)
                .Shows(kWifi3Edit, SwitchItems()).Selects(kWifi3Combo),
            Getter(device_settings::GetBluetooth)
                .Shows(kBtEdit, SwitchItems()).Selects(kBtCombo),
            Getter(device_settings::GetGps)
                .Shows(kGpsEdit, SwitchItems()).Selects(kGpsCombo),
            Getter(device_settings::GetWatchdog)
                .Shows(kWdtEdit, SwitchItems()).Selects(kWdtCombo)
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
                    // s[0] is the position chosen in the only combo this button sends. If the
                    // range began at 10, position 0 would send 10 seconds and position 5 would
                    // send 15.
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

CDialogConfigTab1::CDialogConfigTab1() : TablePage(Config1Template(), Tables()) {
    // "Update" is mapped by hand because it sends nothing to the device, so it has no entry among
    // the Set buttons in the tables.
    MapClick(kSystemInfoUpdateButton, [this] { OnUpdateSystemInfo(); });
}

bool CDialogConfigTab1::OnInitDialog() {
    // The base class goes first, as it sets up the page from its tables, filling the combo boxes.
    TablePage::OnInitDialog();
    // No group covers the BIOS version, so neither the stages, the periodic steps nor "Update"
    // reads it again.
    ReadBiosVersion();
    return true;
}

void CDialogConfigTab1::ReadBiosVersion() {
    // When no version can be read, the result is empty and the field shows "unknown" instead of
    // staying blank.
    GetDlgItem(kBiosVersionEdit)
        .SetWindowText(device_settings::ReadBiosVersion().value_or("unknown"));
}

// Works in two passes: all the fields are emptied first, and only then is the first group read.
// Emptying and reading group by group would leave old values standing beside new ones while the
// reads go on.
void CDialogConfigTab1::OnUpdateSystemInfo() {
    for (Group group : kSystemInfoGroups) {
        // The edits are looked up in the tables, so a field added to one of these groups is
        // emptied here without a change to this loop.
        const auto& fields = Tables().groups[group].fields;
        for (const Field& field : fields) GetDlgItem(field.editId).SetWindowText("");
    }
    // The emptied fields are seen before the reads block the window.
    RedrawNow();
    // The reads run one after another within the click handler. ReadGroup writes either the values
    // or the failure texts, so a failed read does not leave its field empty.
    for (Group group : kSystemInfoGroups) ReadGroup(group);
}

}  // namespace qhn::device_utility
