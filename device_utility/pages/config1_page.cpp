#include "device_utility/pages/config1_page.h"

#include <array>
#include <cstdio>
#include <string>

#include "config1_template.h"
#include "device_control/qhn5876.h"
#include "device_text.h"

namespace qhn::device_utility {

namespace {

// Groups of the page, in the order of kGroups below.
enum Group : int {
    kMcuVersion,
    kHardwareVersion,
    kIgnition,
    kInputVoltage,
    kInputFrequency,
    kIoBoard,
    kWwan,
    kSimCard,
    kWifi,
    kBluetooth,
    kGps,
    kWatchdog,
};

// The System Info groups that "Update" empties and reads again, in order.
constexpr Group kSystemInfoGroups[] = {kMcuVersion,   kHardwareVersion, kIgnition,
                                       kInputVoltage, kInputFrequency,  kIoBoard};

constexpr int kBiosBufferSize = 32;
constexpr int kLowestWatchdogTimeout = 3;
constexpr int kHighestWatchdogTimeout = 255;

std::string McuVersionText(std::int32_t version) {
    char text[32];
    std::snprintf(text, sizeof text, "QH587R%02d", version);
    return text;
}

// Revisions 0 to 25 are the letters A to Z.
std::string HardwareVersionText(std::int32_t revision) {
    if (revision < 0 || revision > 'Z' - 'A') return kUndefinedText;
    return std::string(1, static_cast<char>('A' + revision));
}

std::string FrequencyText(std::int32_t hertz) {
    char text[32];
    std::snprintf(text, sizeof text, "%d Hz", hertz);
    return text;
}

std::string SecondsText(std::int32_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d Sec", seconds);
    return text;
}

std::vector<std::string> WatchdogTimeoutItems() {
    std::vector<std::string> items;
    for (int seconds = kLowestWatchdogTimeout; seconds <= kHighestWatchdogTimeout; ++seconds) {
        items.push_back(std::to_string(seconds));
    }
    return items;
}

}  // namespace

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
            ComboList(kSimCardCombo).Items({"SIM Card 1", "SIM Card 2"}).InitiallySelected(0),
        })
        // Indexed by Group.
        .Groups({
            Getter([](Values& v) { return GetMCUVersion(&v[0]); })
                .Shows(kMcuVersionEdit, McuVersionText),
            Getter([](Values& v) { return GetHWVersion(&v[0]); })
                .Shows(kHardwareVersionEdit, HardwareVersionText),
            Getter([](Values& v) { return GetIgnitionStatus(&v[0]); })
                .Shows(kIgnitionEdit, {"OFF", "ON"}),
            Getter([](Values& v) { return GetSupplyVoltage(&v[0]); })
                .Shows(kInputVoltageEdit, VoltageText),
            Getter([](Values& v) { return GetInputFrequency(&v[0]); })
                .Shows(kInputFrequencyEdit, FrequencyText).FailureText("? Hz"),
            Getter([](Values& v) { return GetIOBoardID(&v[0]); })
                .Shows(kIoBoardEdit, {"Waterproof IO", "Standard IO"}),
            Getter([](Values& v) { return GetWWANStatus(&v[0], &v[1]); })
                .Shows(kWwanEdit, SwitchText()).Selects(kWwanCombo)
                .Shows(kWwanWakeupEdit, SwitchText()).Selects(kWwanWakeupCombo),
            Getter([](Values& v) { return GetSIMCardStatus(&v[0]); })
                .Shows(kSimCardEdit, {"1", "2"}).Selects(kSimCardCombo),
            Getter([](Values& v) {
                    return GetWiFiStatus(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
                })
                .Shows(kWifi1Edit, SwitchText()).Selects(kWifi1Combo)
                .Shows(kWifi2Edit, SwitchText()).Selects(kWifi2Combo)
                .Shows(kWifi3Edit, SwitchText()).Selects(kWifi3Combo),
            Getter([](Values& v) { return GetBTStatus(&v[0]); })
                .Shows(kBtEdit, SwitchText()).Selects(kBtCombo),
            Getter([](Values& v) { return GetGPSStatus(&v[0]); })
                .Shows(kGpsEdit, SwitchText()).Selects(kGpsCombo),
            Getter([](Values& v) { return GetWatchdogConfig(&v[0], &v[1]); })
                .Shows(kWdtEdit, SwitchText()).Selects(kWdtCombo)
                .Shows(kWdtTimeoutEdit, SecondsText)
                    .Selects(kWdtTimeoutCombo, kLowestWatchdogTimeout),
        })
        .SetButtons({
            SetButton(kWwanSetButton)
                .SendsCombos({kWwanCombo, kWwanWakeupCombo})
                .Calls([](const Values& s) { return SetWWANControl(s[0], s[1]); })
                .Success("Set WWAN Control success.").Failure("Set WWAN Control failed!!!")
                .Rereads(kWwan),
            SetButton(kWifiSetButton)
                .SendsCombos({kWifi1Combo, kWifi2Combo, kWifi3Combo})
                .Calls([](const Values& s) { return SetWiFiControl(s[0], s[1], s[2], 1, 1, 1); })
                .Success("Set WiFi Control success.").Failure("Set WiFi Control failed!!!")
                .Rereads(kWifi),
            SetButton(kBtSetButton)
                .SendsCombos({kBtCombo})
                .Calls([](const Values& s) { return SetBTControl(s[0]); })
                .Success("Set BT Control success.").Failure("Set BT Control failed!!!")
                .Rereads(kBluetooth),
            SetButton(kGpsSetButton)
                .SendsCombos({kGpsCombo})
                .Calls([](const Values& s) { return SetGPSControl(s[0]); })
                .Success("Set GPS Control success.").Failure("Set GPS Control failed!!!")
                .Rereads(kGps),
            SetButton(kWdtSetButton)
                .SendsCombos({kWdtCombo})
                .Calls([](const Values& s) { return SetWatchdogControl(s[0]); })
                .Success("Set Watchdog Control success.").Failure("Set Watchdog Control failed!!!")
                .Rereads(kWatchdog),
            SetButton(kWdtTimeoutSetButton)
                .SendsCombos({kWdtTimeoutCombo})
                .Calls([](const Values& s) {
                    return SetWatchdogTimer(s[0] + kLowestWatchdogTimeout);
                })
                .Success("Set Watchdog Timer success.").Failure("Set Watchdog Timer failed!!!")
                .Rereads(kWatchdog),
            SetButton(kSimCardSelectButton)
                .SendsCombos({kSimCardCombo})
                .Calls([](const Values& s) { return SetSIMCardSelect(s[0]); })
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
    MapClick(kSystemInfoUpdateButton, [this] { OnUpdateSystemInfo(); });
}

bool CDialogConfigTab1::OnInitDialog() {
    TablePage::OnInitDialog();
    ReadBiosVersion();
    return true;
}

void CDialogConfigTab1::ReadBiosVersion() {
    std::array<char, kBiosBufferSize> buffer{};
    const bool ok = Get_BIOS_Version(buffer.data(), kBiosBufferSize) != 0;
    GetDlgItem(kBiosVersionEdit).SetWindowText(ok ? TextWithin(buffer) : std::string("unknown"));
}

void CDialogConfigTab1::OnUpdateSystemInfo() {
    for (Group group : kSystemInfoGroups) {
        const auto& fields = Tables().groups[group].fields;
        for (const Field& field : fields) GetDlgItem(field.editId).SetWindowText("");
    }
    // The emptied fields are seen before the reads block the window.
    RedrawNow();
    for (Group group : kSystemInfoGroups) ReadGroup(group);
}

}  // namespace qhn::device_utility
