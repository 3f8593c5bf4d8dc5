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

const PageTables& Config1Tables() {
    // clang-format off
    static const PageTables tables{
        // Combo boxes: id, items, initial selection.
        {
            {kWwanCombo, SwitchItems(), 1},
            {kWwanWakeupCombo, SwitchItems(), 0},
            {kWifi1Combo, SwitchItems(), 1},
            {kWifi2Combo, SwitchItems(), 1},
            {kWifi3Combo, SwitchItems(), 1},
            {kBtCombo, SwitchItems(), 1},
            {kGpsCombo, SwitchItems(), 1},
            {kWdtCombo, SwitchItems(), 0},
            {kWdtTimeoutCombo, WatchdogTimeoutItems(), 0},
            {kSimCardCombo, {"SIM Card 1", "SIM Card 2"}, 0},
        },
        // Groups, indexed by Group: getter, then the edit and text of each out-value.
        {
            {[](Values& v) { return GetMCUVersion(&v[0]); },
             {{kMcuVersionEdit, McuVersionText}}},
            {[](Values& v) { return GetHWVersion(&v[0]); },
             {{kHardwareVersionEdit, HardwareVersionText}}},
            {[](Values& v) { return GetIgnitionStatus(&v[0]); },
             {{kIgnitionEdit, {"OFF", "ON"}}}},
            {[](Values& v) { return GetSupplyVoltage(&v[0]); },
             {{kInputVoltageEdit, VoltageText}}},
            {[](Values& v) { return GetInputFrequency(&v[0]); },
             {{kInputFrequencyEdit, FrequencyText, "? Hz"}}},
            {[](Values& v) { return GetIOBoardID(&v[0]); },
             {{kIoBoardEdit, {"Waterproof IO", "Standard IO"}}}},
            {[](Values& v) { return GetWWANStatus(&v[0], &v[1]); },
             {{kWwanEdit, SwitchText()}, {kWwanWakeupEdit, SwitchText()}}},
            {[](Values& v) { return GetSIMCardStatus(&v[0]); },
             {{kSimCardEdit, {"1", "2"}}}},
            {[](Values& v) { return GetWiFiStatus(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]); },
             {{kWifi1Edit, SwitchText()}, {kWifi2Edit, SwitchText()}, {kWifi3Edit, SwitchText()}}},
            {[](Values& v) { return GetBTStatus(&v[0]); },
             {{kBtEdit, SwitchText()}}},
            {[](Values& v) { return GetGPSStatus(&v[0]); },
             {{kGpsEdit, SwitchText()}}},
            {[](Values& v) { return GetWatchdogConfig(&v[0], &v[1]); },
             {{kWdtEdit, SwitchText()}, {kWdtTimeoutEdit, SecondsText}}},
        },
        // Set buttons: button, combos sent, setter, success text, failure text, group re-read.
        {
            {kWwanSetButton, {kWwanCombo, kWwanWakeupCombo},
             [](const Values& s) { return SetWWANControl(s[0], s[1]); },
             "Set WWAN Control success.", "Set WWAN Control failed!!!", kWwan},
            {kWifiSetButton, {kWifi1Combo, kWifi2Combo, kWifi3Combo},
             [](const Values& s) { return SetWiFiControl(s[0], s[1], s[2], 1, 1, 1); },
             "Set WiFi Control success.", "Set WiFi Control failed!!!", kWifi},
            {kBtSetButton, {kBtCombo},
             [](const Values& s) { return SetBTControl(s[0]); },
             "Set BT Control success.", "Set BT Control failed!!!", kBluetooth},
            {kGpsSetButton, {kGpsCombo},
             [](const Values& s) { return SetGPSControl(s[0]); },
             "Set GPS Control success.", "Set GPS Control failed!!!", kGps},
            {kWdtSetButton, {kWdtCombo},
             [](const Values& s) { return SetWatchdogControl(s[0]); },
             "Set Watchdog Control success.", "Set Watchdog Control failed!!!", kWatchdog},
            {kWdtTimeoutSetButton, {kWdtTimeoutCombo},
             [](const Values& s) { return SetWatchdogTimer(s[0] + kLowestWatchdogTimeout); },
             "Set Watchdog Timer success.", "Set Watchdog Timer failed!!!", kWatchdog},
            {kSimCardSelectButton, {kSimCardCombo},
             [](const Values& s) { return SetSIMCardSelect(s[0]); },
             "Set SIM Card Select Success.", "Set SIM Card Select Failed!!!", kSimCard},
        },
        // Staged refresh: every group once, 100 ms apart.
        {kMcuVersion, kHardwareVersion, kIgnition, kInputVoltage, kInputFrequency, kIoBoard,
         kWwan, kSimCard, kWifi, kBluetooth, kGps, kWatchdog},
        100,
        // Periodic refresh: voltage and frequency in turn, every 200 ms.
        {kInputVoltage, kInputFrequency},
        200,
    };
    // clang-format on
    return tables;
}

}  // namespace

CDialogConfigTab1::CDialogConfigTab1() : TabPage(Config1Template(), Config1Tables()) {
    MapClick(kSystemInfoUpdateButton, [this] { OnUpdateSystemInfo(); });
}

bool CDialogConfigTab1::OnInitDialog() {
    TabPage::OnInitDialog();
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
        const auto& fields = Config1Tables().groups[group].fields;
        for (const Field& field : fields) GetDlgItem(field.editId).SetWindowText("");
    }
    // The emptied fields are seen before the reads block the window.
    RedrawNow();
    for (Group group : kSystemInfoGroups) ReadGroup(group);
}

}  // namespace qhn::device_utility
