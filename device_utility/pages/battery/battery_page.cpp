#include "device_utility/pages/battery/battery_page.h"

#include "battery_template.h"
#include "callback_target.h"
#include "device_control/qhn5876.h"
#include "device_settings/event_texts.h"
#include "device_settings/group_calls.h"

namespace qhn::device_utility {

namespace {

// Groups of the page's tables.
enum Group : int { kBackupGroup, kVoltageGroup, kTemperatureGroup, kCapacityGroup };

constexpr ui::Rgb kAlarmColour{255, 0, 0};

// Alarm texts by the device's code; other codes keep the text shown before.
using device_settings::BatteryAlarmText;

CallbackTarget<CDialogConfigTab8, BatteryAlarms>& AlarmTarget() {
    static CallbackTarget<CDialogConfigTab8, BatteryAlarms> target;
    return target;
}

// The library's battery alarm callback, on a thread of the library: it notes the alarm for the
// page's UI thread, so an alarm never races "Clear". Of the codes that come between two turns
// the last one with a text is the one the page would have shown last.
void QHN5876_CALL OnBatteryAlarm(std::uint8_t code) {
    AlarmTarget().Deliver([code](BatteryAlarms& alarms) {
        alarms.raised = true;
        if (BatteryAlarmText(code) != nullptr) alarms.lastCodeWithText = code;
    });
}

}  // namespace

const PageTables& CDialogConfigTab8::Tables() {
    // The four values, in the order of the stages, of "Update" and of the rotation.
    static const std::vector<PageStep> values{
        OwnStep(&CDialogConfigTab8::ReadBackupState), GroupRead(kVoltageGroup),
        GroupRead(kTemperatureGroup), GroupRead(kCapacityGroup)};
    // clang-format off
    static const PageTables tables = PageTables()
        .Caption("Battery")
        // Indexed by Group.
        .Groups({
            Getter(device_settings::GetBackupBattery)
                .Shows(kBackupBatteryEdit, device_settings::BackupBatteryTexts()),
            Getter(device_settings::GetSmartBatteryVoltage)
                .Shows(kSmartVoltageEdit, device_settings::VoltageText),
            Getter(device_settings::GetSmartBatteryTemperature)
                .Shows(kSmartTemperatureEdit, device_settings::TemperatureText)
                .AsWideText(),
            Getter(device_settings::GetSmartBatteryCapacity)
                .Shows(kSmartCapacityEdit, DecimalText),
        })
        // The first showing reads the four values 100 ms apart.
        .OnFirstShow(FirstShow::kTimedStages)
        .Stages(values)
        .StageIntervalMs(100)
        // Then one value per tick in rotation: first 500 ms after each showing, then every 200 ms.
        .PeriodicSteps(values)
        .PeriodicStartMs(500)
        .PeriodicMs(200);
    // clang-format on
    return tables;
}

CDialogConfigTab8::CDialogConfigTab8() : TablePage(BatteryTemplate(), Tables()) {
    MapClick(kBatteryUpdateButton, [this] { OnUpdate(); });
    MapClick(kBatteryClearButton, [this] { OnClear(); });
}

CDialogConfigTab8::~CDialogConfigTab8() { AlarmTarget().Detach(*this); }

bool CDialogConfigTab8::OnInitDialog() {
    TablePage::OnInitDialog();
    AlarmTarget().Attach(*this);
    auto alarmText = GetDlgItem(kBatteryAlarmEdit);
    alarmText.SetWindowText(BatteryAlarmText(1));
    alarmText.SetTextColor(kAlarmColour);
    alarmText.ShowWindow(false);
    GetDlgItem(kBatteryClearButton).ShowWindow(false);
    RegisterBatteryCallBackFunction(OnBatteryAlarm);
    return true;
}

void CDialogConfigTab8::OnDestroy() {
    AlarmTarget().Detach(*this);
    TablePage::OnDestroy();
}

void CDialogConfigTab8::ApplyCallbacks(const BatteryAlarms& alarms) {
    if (alarms.raised) ShowAlarm(alarms.lastCodeWithText);
}

void CDialogConfigTab8::ShowAlarm(std::uint8_t code) {
    alarm_ = 1;
    auto alarmText = GetDlgItem(kBatteryAlarmEdit);
    if (const char* text = BatteryAlarmText(code)) alarmText.SetWindowText(text);
    alarmText.ShowWindow(true);
    GetDlgItem(kBackupBatteryEdit).ShowWindow(false);
    GetDlgItem(kBatteryClearButton).ShowWindow(true);
}

void CDialogConfigTab8::ReadBackupState() {
    // While the alarm is shown its text stands where the state would be: no read.
    if (alarm_ == 0) ReadGroup(kBackupGroup);
}

void CDialogConfigTab8::OnClear() {
    alarm_ = 0;
    GetDlgItem(kBatteryAlarmEdit).ShowWindow(false);
    GetDlgItem(kBackupBatteryEdit).ShowWindow(true);
    GetDlgItem(kBatteryClearButton).ShowWindow(false);
    ReadBackupState();
}

void CDialogConfigTab8::OnUpdate() {
    for (const PageStep& value : Tables().stages) RunStep(value);
}

}  // namespace qhn::device_utility
