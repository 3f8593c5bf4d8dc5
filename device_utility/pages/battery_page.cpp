#include "device_utility/pages/battery_page.h"

#include <string>

#include "battery_template.h"
#include "callback_target.h"
#include "device_control/qhn5876.h"

namespace qhn::device_utility {

namespace {

// Groups of the page's tables; the temperature is read apart, as wide text.
enum Group : int { kBackupGroup, kVoltageGroup, kCapacityGroup };

constexpr ui::Rgb kAlarmColour{255, 0, 0};

const PageTables& BatteryTables() {
    // clang-format off
    static const PageTables tables{
        {},
        // Groups, indexed by Group.
        {
            {[](Values& v) { return GetBackupBatteryStatus(&v[0]); },
             {{kBackupBatteryEdit,
               {"N/A", "Charge Finish.", "Charge Now.", "Discharge Now.", "Charge Stop."}}}},
            {[](Values& v) { return GetSmartBatteryVoltage(&v[0]); },
             {{kSmartVoltageEdit, VoltageText}}},
            {[](Values& v) { return GetSmartBatteryCapacity(&v[0]); },
             {{kSmartCapacityEdit, DecimalText}}},
        },
        {},
        // The staged and the periodic refresh are the page's own steps over the four values.
        {},
        100,
        {},
        200,
    };
    // clang-format on
    return tables;
}

// Alarm texts by the device's code; other codes keep the text shown before.
const char* AlarmText(std::uint8_t code) {
    switch (code) {
        case 1:
            return "Low battery";
        case 2:
            return "Over Temperature";
        case 3:
            return "Low battery & Over Temperature";
        default:
            return nullptr;
    }
}

CallbackTarget<CDialogConfigTab8>& AlarmTarget() {
    static CallbackTarget<CDialogConfigTab8> target;
    return target;
}

// The library's battery alarm callback, on a thread of the library: the page shows the alarm
// on its UI thread, so an alarm never races "Clear".
void QHN5876_CALL OnBatteryAlarm(std::uint8_t code) {
    AlarmTarget().Post([code](CDialogConfigTab8& page) { page.ShowAlarm(code); });
}

}  // namespace

CDialogConfigTab8::CDialogConfigTab8() : TabPage(BatteryTemplate(), BatteryTables()) {
    MapClick(kBatteryUpdateButton, [this] { OnUpdate(); });
    MapClick(kBatteryClearButton, [this] { OnClear(); });
}

CDialogConfigTab8::~CDialogConfigTab8() { AlarmTarget().Detach(*this); }

bool CDialogConfigTab8::OnInitDialog() {
    TabPage::OnInitDialog();
    AlarmTarget().Attach(*this);
    auto alarmText = GetDlgItem(kBatteryAlarmEdit);
    alarmText.SetWindowText(AlarmText(1));
    alarmText.SetTextColor(kAlarmColour);
    alarmText.ShowWindow(false);
    GetDlgItem(kBatteryClearButton).ShowWindow(false);
    RegisterBatteryCallBackFunction(OnBatteryAlarm);
    return true;
}

void CDialogConfigTab8::OnDestroy() {
    AlarmTarget().Detach(*this);
    TabPage::OnDestroy();
}

void CDialogConfigTab8::ShowAlarm(std::uint8_t code) {
    alarm_ = 1;
    auto alarmText = GetDlgItem(kBatteryAlarmEdit);
    if (const char* text = AlarmText(code)) alarmText.SetWindowText(text);
    alarmText.ShowWindow(true);
    GetDlgItem(kBackupBatteryEdit).ShowWindow(false);
    GetDlgItem(kBatteryClearButton).ShowWindow(true);
}

std::int32_t CDialogConfigTab8::StageCount() const { return kCount; }

void CDialogConfigTab8::RunStageStep(std::int32_t stage) { ReadValue(stage); }

void CDialogConfigTab8::RunPeriodicStep() {
    ReadValue(static_cast<std::int32_t>(rotation_ % kCount));
    ++rotation_;
}

void CDialogConfigTab8::ReadValue(std::int32_t value) {
    switch (value) {
        case kBackupState:
            // While the alarm is shown its text stands where the state would be: no read.
            if (alarm_ == 0) ReadGroup(kBackupGroup);
            break;
        case kVoltage:
            ReadGroup(kVoltageGroup);
            break;
        case kTemperature:
            ReadTemperature();
            break;
        case kCapacity:
            ReadGroup(kCapacityGroup);
            break;
    }
}

void CDialogConfigTab8::ReadTemperature() {
    std::int32_t celsius = 0;
    auto edit = GetDlgItem(kSmartTemperatureEdit);
    if (GetSmartBatteryTemperature(&celsius) != kSuccess) {
        edit.SetWindowText("?");
        return;
    }
    const std::string digits = DecimalText(celsius);
    edit.SetWindowText(std::u16string(digits.begin(), digits.end()) + u"\u00B0C");
}

void CDialogConfigTab8::OnClear() {
    alarm_ = 0;
    GetDlgItem(kBatteryAlarmEdit).ShowWindow(false);
    GetDlgItem(kBackupBatteryEdit).ShowWindow(true);
    GetDlgItem(kBatteryClearButton).ShowWindow(false);
    ReadValue(kBackupState);
}

void CDialogConfigTab8::OnUpdate() {
    for (std::int32_t value = kBackupState; value < kCount; ++value) ReadValue(value);
}

}  // namespace qhn::device_utility
