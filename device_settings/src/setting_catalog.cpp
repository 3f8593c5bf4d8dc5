#include "device_settings/setting_catalog.h"

#include "device_settings/group_calls.h"
#include "device_settings/key_records.h"
#include "device_settings/tracker_choice_calls.h"
#include "device_settings/tracker_text_calls.h"
#include "device_settings/value_tables.h"
#include "setting_units.h"

namespace qhn::device_settings {

namespace {

std::vector<SettingUnit> MakeCatalog() {
    const ValueFormat onOff = ValueFormat::Items(SwitchItems());
    const auto items = [](const std::vector<std::string>& list) {
        return ValueFormat::Items(list);
    };
    const auto shown = [](ValueFormat::Show show) { return ValueFormat::Shown(show); };
    std::vector<SettingUnit> units{
        BiosUnit(),
        ReadOnlyUnit("info.mcu_version", shown(McuVersionText), GetMcuVersion),
        ReadOnlyUnit("info.hardware_revision", shown(HardwareRevisionText), GetHardwareRevision),
        TextUnit("info.imei", ValueFormat::Text(kLongestImei), ImeiCalls()),
        ReadOnlyUnit("info.ignition", items(IgnitionTexts()), GetIgnition),
        ReadOnlyUnit("info.input_voltage", shown(VoltageText), GetSupplyVoltage),
        ReadOnlyUnit("info.input_frequency", shown(FrequencyText), GetInputFrequency),
        ReadOnlyUnit("info.io_board", items(IoBoardTexts()), GetIoBoard),
        ReadOnlyUnit("info.power_type", items(PowerTypeTexts()), GetPowerType),
        ReadOnlyUnit("battery.backup", items(BackupBatteryTexts()), GetBackupBattery),
        ReadOnlyUnit("battery.voltage", shown(VoltageText), GetSmartBatteryVoltage),
        ReadOnlyUnit("battery.capacity", shown(DecimalText), GetSmartBatteryCapacity),
        ReadOnlyUnit("battery.temperature", shown(TemperatureText), GetSmartBatteryTemperature),

        GroupUnit("config1", GetWwan, SetWwan,
                  {{"wwan.enabled", onOff, 0}, {"wwan.wakeup", onOff, 1}}),
        GroupUnit("config1", GetWifi, SetWifi,
                  {{"wifi.1", onOff, 0}, {"wifi.2", onOff, 1}, {"wifi.3", onOff, 2}}),
        SingleUnit("config1", "bluetooth.enabled", onOff, GetBluetooth, SetBluetooth),
        SingleUnit("config1", "gps.enabled", onOff, GetGps, SetGps),
        SingleUnit("config1", "watchdog.enabled", onOff, GetWatchdog, SetWatchdogSwitch),
        GroupUnit("config1", GetWatchdog, SetWatchdogTimeout,
                  {{"watchdog.timeout", ValueFormat::Range(kWatchdogTimeoutSeconds), 1}}),
        SingleUnit("config1", "sim.slot", items(SimCardItems()), GetSimCard, SetSimCard),

        SingleUnit("config2", "panel.brightness", ValueFormat::Range(kPanelLevel), GetBrightness,
                   SetBrightness),
        GroupUnit("config2", GetGpo, SetGpo,
                  {{"gpo.1", items(LevelItems()), 0}, {"gpo.2", items(LevelItems()), 1}}),
        SingleUnit("config2", "audio.volume", ValueFormat::Range(kPanelLevel), GetVolume,
                   SetVolume),
        GroupUnit(
            "config2", GetAudioMute, SetAudioMute,
            {{"audio.speaker", items(MuteItems()), 0}, {"audio.line_out", items(MuteItems()), 1}}),
        SingleUnit("config2", "panel.auto_backlight", onOff, GetAutoBacklight, SetAutoBacklight),
        SingleUnit("config2", "wake_on_lan.enabled", onOff, GetWakeOnLan, SetWakeOnLan),
        SingleUnit("config2", "external_12v.enabled", onOff, GetExternal12V, SetExternal12V),
        SingleUnit("config2", "heater.enabled", onOff, GetHeater, SetHeater),
        SingleUnit("config2", "heater.power", items(OnOffItems()), GetHeaterPower, SetHeaterPower),
        SingleUnit("config2", "video.mode", items(VideoModeItems()), GetVideoMode, SetVideoMode),
        SingleUnit("config2", "video.source", items(VideoSourceItems()), GetVideoSource,
                   SetVideoSource),

        SingleUnit("config3", "power.startup_shutdown_voltage", items(VoltageLevelItems()),
                   GetVoltageLevel, SetVoltageLevel),
        GroupUnit("config3", GetDelayTimes, SetDelayTimes,
                  {{"power.off_delay", items(PowerOffDelayItems()), 0},
                   {"power.off_delay.enabled", onOff, 2},
                   {"power.on_delay", items(PowerOnDelayItems()), 1},
                   {"power.on_delay.enabled", onOff, 3}}),
        GroupUnit("config3", GetAlarmTime, SetAlarmTime,
                  {{"rtc.alarm.hour", ValueFormat::Range(kHour), 0},
                   {"rtc.alarm.minute", ValueFormat::Range(kMinuteOrSecond), 1},
                   {"rtc.alarm.second", ValueFormat::Range(kMinuteOrSecond), 2}}),
        SingleUnit("config3", "rtc.alarm.enabled", onOff, GetAlarmSwitch, SetAlarmSwitch),

        SingleUnit("ibutton", "ibutton.enabled", onOff, GetIButtonReader, SetIButtonReader),
    };
    for (int slot = 0; slot < kIButtonSlots; ++slot) units.push_back(IButtonKeyUnit(slot));
    units.push_back(SingleUnit("rfid", "rfid.enabled", onOff, GetRfidReader, SetRfidReader));
    for (int slot = 0; slot < kRfidSlots; ++slot) units.push_back(RfidKeyUnit(slot));

    const ValueFormat address = ValueFormat::Address();
    units.push_back(TextUnit("tracker.apn", ValueFormat::Text(kLongestApn), ApnCalls()));
    units.push_back(TextUnit("tracker.dns1", address, Dns1Calls()));
    units.push_back(TextUnit("tracker.dns2", address, Dns2Calls()));
    units.push_back(TextUnit("tracker.server.ip", address, ServerIpCalls()));
    units.push_back(
        TextUnit("tracker.server.port", ValueFormat::Range(kServerPort), ServerPortCalls()));
    units.push_back(TextUnit("tracker.machine_name", ValueFormat::Text(kLongestMachineName),
                             MachineNameCalls()));
    for (int slot = 0; slot < kPhoneSlots; ++slot) {
        units.push_back(TextUnit(SlotKey("tracker.phone.", slot),
                                 ValueFormat::Text(kLongestPhoneNumber), PhoneNumberCalls(), slot));
    }
    units.push_back(ChoiceUnit("tracker.enabled", TrackerSwitch()));
    units.push_back(ChoiceUnit("tracker.mode", TrackerMode()));
    units.push_back(ChoiceUnit("tracker.activation_time", TrackerActivationTime()));
    units.push_back(ChoiceUnit("tracker.send_period", TrackerSendPeriod()));
    units.push_back(ChoiceUnit("tracker.acceleration_force", TrackerAccelerationForce()));
    units.push_back(ChoiceUnit("tracker.tilt_angle", TrackerTiltAngle()));
    units.push_back(ChoiceUnit("sms.enabled", SmsSwitch()));
    // The coding type comes before the text: the text is sent with the coding's call.
    units.push_back(ChoiceUnit("sms.coding", SmsCodingType()));
    units.push_back(SmsTextUnit());
    return units;
}

}  // namespace

const std::vector<SettingUnit>& SettingCatalog() {
    // Built once, on the first call, with initialisation that is safe across threads. Other code
    // uses the addresses of these units as identities and map keys, so the vector must stay
    // constant.
    static const std::vector<SettingUnit> catalog = MakeCatalog();
    return catalog;
}

const std::vector<std::string>& ProfileSections() {
    // The info section is absent because its units are all read-only.
    static const std::vector<std::string> sections{"config1", "config2", "config3",
                                                   "ibutton", "rfid",    "tracker"};
    return sections;
}

// A linear search for the exact, case-sensitive name. The index is the key's place in its unit and
// so also in the texts a read returns or a write takes. An unknown name gives a place with a null
// unit, which callers must test before using the index.
KeyPlace FindKey(const std::string& name) {
    for (const SettingUnit& unit : SettingCatalog()) {
        for (std::size_t i = 0; i < unit.keys.size(); ++i) {
            if (unit.keys[i].name == name) return {&unit, i};
        }
    }
    return {};
}

}  // namespace qhn::device_settings
