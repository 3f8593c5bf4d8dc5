#include "device_settings/setting_catalog.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "device_control/qhn5876.h"
#include "device_settings/group_calls.h"
#include "device_settings/tracker_text_calls.h"
#include "text/utf_conversion.h"

namespace qhn::device_settings {

namespace {

constexpr int kIButtonSlots = 50;
constexpr std::size_t kIButtonRecordBytes = 8;
constexpr int kRfidSlots = 10;
constexpr std::size_t kRfidRecordBytes = 13;
constexpr std::size_t kLongestSmsText = kSmsBytes - 1;
constexpr std::int32_t kBiosCapacity = 32;

// A text the library wrote into a buffer: up to its NUL, or all of it when it has none.
template <typename Buffer>
std::string TextWithin(const Buffer& buffer) {
    return {buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0')};
}

std::string Failed(const char* call) { return std::string(call) + " failed"; }

// A key of a group read by one getter: its place among the getter's out-values.
struct GroupKey {
    const char* name;
    ValueFormat format;
    std::size_t position;
};

// Values a getter reads together and a setter (none: read-only) writes together; keys in the
// setter's argument order.
SettingUnit GroupUnit(const char* section, Access access, const char* getName, GroupGet get,
                      const char* setName, GroupSet set, std::vector<GroupKey> keys) {
    SettingUnit unit{section, access, {}, nullptr, nullptr};
    for (const GroupKey& key : keys) unit.keys.push_back({key.name, key.format});
    unit.read = [getName, get, keys]() {
        Values values{};
        if (get(values) != kSuccess) return UnitRead{false, {}, Failed(getName)};
        UnitRead read{true, {}, ""};
        for (const GroupKey& key : keys) {
            const std::optional<std::string> text = key.format.TextOf(values[key.position]);
            if (!text) {
                return UnitRead{false,
                                {},
                                "the device holds " + std::to_string(values[key.position]) +
                                    " for " + key.name + ", none of " + key.format.Accepted()};
            }
            read.texts.push_back(*text);
        }
        return read;
    };
    if (set != nullptr) {
        unit.write = [setName, set, keys](const std::vector<std::string>& texts) {
            Values arguments{};
            for (std::size_t i = 0; i < keys.size(); ++i) {
                arguments[i] = keys[i].format.ValueOf(texts[i]);
            }
            return set(arguments) == kSuccess ? std::string() : Failed(setName);
        };
    }
    return unit;
}

// A one-value unit: its key and format, and where in the getter's out-values the value is.
SettingUnit SingleUnit(const char* section, const char* key, ValueFormat format,
                       const char* getName, GroupGet get, const char* setName, GroupSet set) {
    return GroupUnit(section, set ? Access::kSetting : Access::kReadOnly, getName, get, setName,
                     set, {{key, std::move(format), 0}});
}

SettingUnit ChoiceUnit(const char* key, const char* getName, const char* setName,
                       const ChoiceCalls& calls) {
    SettingUnit unit{"tracker",
                     Access::kSetting,
                     {{key, ValueFormat::Choices(calls.choices)}},
                     nullptr,
                     nullptr};
    const ValueFormat format = unit.keys[0].format;
    unit.read = [getName, &calls, format, key]() {
        std::int32_t value = 0;
        if (calls.get(&value) != kSuccess) return UnitRead{false, {}, Failed(getName)};
        const std::optional<std::string> text = format.TextOf(value);
        if (!text) {
            return UnitRead{false,
                            {},
                            "the device holds " + std::to_string(value) + " for " + key +
                                ", none of " + format.Accepted()};
        }
        return UnitRead{true, {*text}, ""};
    };
    unit.write = [setName, &calls, format](const std::vector<std::string>& texts) {
        return calls.set(format.ValueOf(texts[0])) == kSuccess ? std::string() : Failed(setName);
    };
    return unit;
}

// A text of the Tracker page (slot: the phone slot, else unused).
SettingUnit TextUnit(const std::string& key, ValueFormat format, const char* getName,
                     const char* setName, const TextCalls& calls, int slot = 0) {
    SettingUnit unit{"tracker",
                     calls.set ? Access::kSetting : Access::kReadOnly,
                     {{key, std::move(format)}},
                     nullptr,
                     nullptr};
    if (!calls.set) unit.section = "info";
    unit.read = [getName, &calls, slot]() {
        std::vector<char> buffer(static_cast<std::size_t>(calls.readLength), '\0');
        if (calls.get(slot, buffer.data(), calls.readLength) != kSuccess) {
            return UnitRead{false, {}, Failed(getName)};
        }
        return UnitRead{true, {TextWithin(buffer)}, ""};
    };
    if (calls.set) {
        unit.write = [setName, &calls, slot](const std::vector<std::string>& texts) {
            return calls.set(slot, texts[0]) ? std::string() : Failed(setName);
        };
    }
    return unit;
}

// A slot number of one or two digits as two ("01" to "99").
std::string TwoDigits(int n) {
    const std::string digits = std::to_string(n);
    return digits.size() < 2 ? "0" + digits : digits;
}

// The SMS text, sent with the call of the coding type the device holds (applied before it).
SettingUnit SmsTextUnit() {
    SettingUnit unit{"tracker",
                     Access::kSetting,
                     {{"sms.text", ValueFormat::Text(kLongestSmsText)}},
                     nullptr,
                     nullptr};
    unit.read = []() {
        std::int32_t coding = 0;
        if (GetSMSCodingType(&coding) != kSuccess)
            return UnitRead{false, {}, Failed("GetSMSCodingType")};
        if (coding == kSmsCodingUtf16) {
            std::array<char16_t, kSmsUnits> units{};
            if (GetSMSContent_Unicode(units.data(), kSmsUnits) != kSuccess) {
                return UnitRead{false, {}, Failed("GetSMSContent_Unicode")};
            }
            const auto end = std::find(units.begin(), units.end(), u'\0');
            const std::optional<std::string> text =
                text::utf8Refusing(std::u16string(units.begin(), end));
            if (!text) return UnitRead{false, {}, "the device holds broken UTF-16 text"};
            return UnitRead{true, {*text}, ""};
        }
        std::array<char, kSmsBytes> bytes{};
        if (GetSMSContent_ASCII(bytes.data(), kSmsBytes) != kSuccess) {
            return UnitRead{false, {}, Failed("GetSMSContent_ASCII")};
        }
        return UnitRead{true, {TextWithin(bytes)}, ""};
    };
    unit.write = [](const std::vector<std::string>& texts) -> std::string {
        std::int32_t coding = 0;
        if (GetSMSCodingType(&coding) != kSuccess) return Failed("GetSMSCodingType");
        if (coding != kSmsCodingUtf16) {
            const auto length = static_cast<std::int32_t>(texts[0].size());
            return SetSMSContent_ASCII(texts[0].c_str(), length) == kSuccess
                       ? std::string()
                       : Failed("SetSMSContent_ASCII");
        }
        const std::optional<std::u16string> units = text::utf16Refusing(texts[0]);
        if (!units || units->size() >= static_cast<std::size_t>(kSmsUnits)) {
            return "the text is longer than the " + std::to_string(kSmsUnits - 1) +
                   " UTF-16 units a Unicode SMS holds";
        }
        return SetSMSContent_Unicode(units->c_str(), static_cast<std::int32_t>(units->size())) ==
                       kSuccess
                   ? std::string()
                   : Failed("SetSMSContent_Unicode");
    };
    return unit;
}

SettingUnit IButtonKeyUnit(int slot) {
    SettingUnit unit{
        "ibutton",
        Access::kCredential,
        {{"ibutton.key." + TwoDigits(slot + 1), ValueFormat::HexBytes(kIButtonRecordBytes)}},
        nullptr,
        nullptr};
    unit.read = [slot]() {
        std::array<std::uint8_t, kIButtonRecordBytes> record{};
        if (GetiButtonKey(slot, record.data(), 1) != kSuccess) {
            return UnitRead{false, {}, Failed("GetiButtonKey")};
        }
        std::string hex;
        for (std::uint8_t byte : record) {
            char pair[4];
            std::snprintf(pair, sizeof pair, "%02X", byte);
            hex += pair;
        }
        return UnitRead{true, {hex}, ""};
    };
    unit.write = [slot](const std::vector<std::string>& texts) {
        std::array<std::uint8_t, kIButtonRecordBytes> record{};
        for (std::size_t i = 0; i < record.size(); ++i) {
            record[i] =
                static_cast<std::uint8_t>(std::stoi(texts[0].substr(2 * i, 2), nullptr, 16));
        }
        return SetiButtonKey(slot, record.data(), 1) == kSuccess ? std::string()
                                                                 : Failed("SetiButtonKey");
    };
    return unit;
}

SettingUnit RfidKeyUnit(int slot) {
    SettingUnit unit{"rfid",
                     Access::kCredential,
                     {{"rfid.key." + TwoDigits(slot + 1), ValueFormat::Text(kRfidRecordBytes - 1)}},
                     nullptr,
                     nullptr};
    unit.read = [slot]() {
        std::array<char, kRfidRecordBytes> record{};
        if (GetRFIDKey(slot, record.data(), 1) != kSuccess) {
            return UnitRead{false, {}, Failed("GetRFIDKey")};
        }
        return UnitRead{true, {TextWithin(record)}, ""};
    };
    unit.write = [slot](const std::vector<std::string>& texts) {
        return SetRFIDKey(slot, texts[0].c_str(), 1) == kSuccess ? std::string()
                                                                 : Failed("SetRFIDKey");
    };
    return unit;
}

SettingUnit BiosUnit() {
    SettingUnit unit{"info",
                     Access::kReadOnly,
                     {{"info.bios", ValueFormat::Text(kBiosCapacity)}},
                     nullptr,
                     nullptr};
    unit.read = []() {
        std::array<char, kBiosCapacity> buffer{};
        if (Get_BIOS_Version(buffer.data(), kBiosCapacity) == 0) {
            return UnitRead{false, {}, Failed("Get_BIOS_Version")};
        }
        return UnitRead{true, {TextWithin(buffer)}, ""};
    };
    return unit;
}

std::string HertzText(std::int32_t hertz) { return std::to_string(hertz) + " Hz"; }
std::string PercentText(std::int32_t percent) { return std::to_string(percent) + " %"; }
std::string CelsiusText(std::int32_t celsius) { return std::to_string(celsius) + " C"; }

std::vector<SettingUnit> MakeCatalog() {
    const ValueFormat onOff = ValueFormat::Items(SwitchItems());
    const auto items = [](const std::vector<std::string>& list) {
        return ValueFormat::Items(list);
    };
    const auto shown = [](ValueFormat::Show show) { return ValueFormat::Shown(show); };
    std::vector<SettingUnit> units{
        BiosUnit(),
        SingleUnit("info", "info.mcu_version", shown(McuVersionText), "GetMCUVersion",
                   GetMcuVersion, nullptr, nullptr),
        SingleUnit("info", "info.hardware_revision", shown(HardwareRevisionText), "GetHWVersion",
                   GetHardwareRevision, nullptr, nullptr),
        TextUnit("info.imei", ValueFormat::Text(31), "GetIMEI", "", ImeiCalls()),
        SingleUnit("info", "info.ignition", items({"OFF", "ON"}), "GetIgnitionStatus", GetIgnition,
                   nullptr, nullptr),
        SingleUnit("info", "info.input_voltage", shown(VoltageText), "GetSupplyVoltage",
                   GetSupplyVoltage, nullptr, nullptr),
        SingleUnit("info", "info.input_frequency", shown(HertzText), "GetInputFrequency",
                   GetInputFrequency, nullptr, nullptr),
        SingleUnit("info", "info.io_board", items({"Waterproof IO", "Standard IO"}), "GetIOBoardID",
                   GetIoBoard, nullptr, nullptr),
        SingleUnit("info", "info.power_type",
                   items({"9~60V(default)", "Reserved(9~60)", "24V", "12V"}), "GetPowerType",
                   GetPowerType, nullptr, nullptr),
        SingleUnit(
            "info", "battery.backup",
            items({"N/A", "Charge Finish.", "Charge Now.", "Discharge Now.", "Charge Stop."}),
            "GetBackupBatteryStatus", GetBackupBattery, nullptr, nullptr),
        SingleUnit("info", "battery.voltage", shown(VoltageText), "GetSmartBatteryVoltage",
                   GetSmartBatteryVoltage, nullptr, nullptr),
        SingleUnit("info", "battery.capacity", shown(PercentText), "GetSmartBatteryCapacity",
                   GetSmartBatteryCapacity, nullptr, nullptr),
        SingleUnit("info", "battery.temperature", shown(CelsiusText), "GetSmartBatteryTemperature",
                   GetSmartBatteryTemperature, nullptr, nullptr),

        GroupUnit("config1", Access::kSetting, "GetWWANStatus", GetWwan, "SetWWANControl", SetWwan,
                  {{"wwan.enabled", onOff, 0}, {"wwan.wakeup", onOff, 1}}),
        GroupUnit("config1", Access::kSetting, "GetWiFiStatus", GetWifi, "SetWiFiControl", SetWifi,
                  {{"wifi.1", onOff, 0}, {"wifi.2", onOff, 1}, {"wifi.3", onOff, 2}}),
        SingleUnit("config1", "bluetooth.enabled", onOff, "GetBTStatus", GetBluetooth,
                   "SetBTControl", SetBluetooth),
        SingleUnit("config1", "gps.enabled", onOff, "GetGPSStatus", GetGps, "SetGPSControl",
                   SetGps),
        SingleUnit("config1", "watchdog.enabled", onOff, "GetWatchdogConfig", GetWatchdog,
                   "SetWatchdogControl", SetWatchdogSwitch),
        GroupUnit("config1", Access::kSetting, "GetWatchdogConfig", GetWatchdog, "SetWatchdogTimer",
                  SetWatchdogTimeout,
                  {{"watchdog.timeout", ValueFormat::Range(kWatchdogTimeoutSeconds), 1}}),
        SingleUnit("config1", "sim.slot", items(SimCardItems()), "GetSIMCardStatus", GetSimCard,
                   "SetSIMCardSelect", SetSimCard),

        SingleUnit("config2", "panel.brightness", ValueFormat::Range(kPanelLevel),
                   "GetPanelBrightness", GetBrightness, "SetPanelBrightness", SetBrightness),
        GroupUnit("config2", Access::kSetting, "GetGPOStatus", GetGpo, "SetGPOControl", SetGpo,
                  {{"gpo.1", items(LevelItems()), 0}, {"gpo.2", items(LevelItems()), 1}}),
        SingleUnit("config2", "audio.volume", ValueFormat::Range(kPanelLevel), "GetAudioVolume",
                   GetVolume, "SetAudioVolume", SetVolume),
        GroupUnit(
            "config2", Access::kSetting, "GetAudioMuteStatus", GetAudioMute, "SetAudioMuteControl",
            SetAudioMute,
            {{"audio.speaker", items(MuteItems()), 0}, {"audio.line_out", items(MuteItems()), 1}}),
        SingleUnit("config2", "panel.auto_backlight", onOff, "GetAutoBacklightStatus",
                   GetAutoBacklight, "SetAutoBacklightControl", SetAutoBacklight),
        SingleUnit("config2", "wake_on_lan.enabled", onOff, "GetWakeOnLanStatus", GetWakeOnLan,
                   "SetWakeOnLanControl", SetWakeOnLan),
        SingleUnit("config2", "external_12v.enabled", onOff, "GetExternal12VStatus", GetExternal12V,
                   "SetExternal12VControl", SetExternal12V),
        SingleUnit("config2", "heater.enabled", onOff, "GetHeaterStatus", GetHeater,
                   "SetHeaterControl", SetHeater),
        SingleUnit("config2", "heater.power", items(OnOffItems()), "GetHeaterPowerStatus",
                   GetHeaterPower, "SetHeaterPowerControl", SetHeaterPower),
        SingleUnit("config2", "video.mode", items(VideoModeItems()), "GetVideoControlMode",
                   GetVideoMode, "SetVideoControlMode", SetVideoMode),
        SingleUnit("config2", "video.source", items(VideoSourceItems()), "GetVideoInputSource",
                   GetVideoSource, "SetVideoInputSource", SetVideoSource),

        SingleUnit("config3", "power.startup_shutdown_voltage", items(VoltageLevelItems()),
                   "GetStartupShutdownOption", GetVoltageLevel, "SetStartupShutdownOption",
                   SetVoltageLevel),
        GroupUnit("config3", Access::kSetting, "GetDelayTimeOption", GetDelayTimes,
                  "SetDelayTimeOption", SetDelayTimes,
                  {{"power.off_delay", items(PowerOffDelayItems()), 0},
                   {"power.off_delay.enabled", onOff, 2},
                   {"power.on_delay", items(PowerOnDelayItems()), 1},
                   {"power.on_delay.enabled", onOff, 3}}),
        GroupUnit("config3", Access::kSetting, "GetAlarmTimer", GetAlarmTime, "SetAlarmTimer",
                  SetAlarmTime,
                  {{"rtc.alarm.hour", ValueFormat::Range(kHour), 0},
                   {"rtc.alarm.minute", ValueFormat::Range(kMinuteOrSecond), 1},
                   {"rtc.alarm.second", ValueFormat::Range(kMinuteOrSecond), 2}}),
        SingleUnit("config3", "rtc.alarm.enabled", onOff, "GetRTCStatus", GetAlarmSwitch,
                   "SetRTCControl", SetAlarmSwitch),

        SingleUnit("ibutton", "ibutton.enabled", onOff, "GetiButtonStatus", GetIButtonReader,
                   "SetiButtonControl", SetIButtonReader),
    };
    for (int slot = 0; slot < kIButtonSlots; ++slot) units.push_back(IButtonKeyUnit(slot));
    units.push_back(SingleUnit("rfid", "rfid.enabled", onOff, "GetRFIDStatus", GetRfidReader,
                               "SetRFIDControl", SetRfidReader));
    for (int slot = 0; slot < kRfidSlots; ++slot) units.push_back(RfidKeyUnit(slot));

    const ValueFormat address = ValueFormat::Address();
    units.push_back(TextUnit("tracker.apn", ValueFormat::Text(kLongestApn), "Get3GAPN", "Set3GAPN",
                             ApnCalls()));
    units.push_back(TextUnit("tracker.dns1", address, "Get3GDNS", "Set3GDNS", Dns1Calls()));
    units.push_back(TextUnit("tracker.dns2", address, "Get3GDNS", "Set3GDNS", Dns2Calls()));
    units.push_back(
        TextUnit("tracker.server.ip", address, "Get3GServerIP", "SetServerIP", ServerIpCalls()));
    units.push_back(TextUnit("tracker.server.port", ValueFormat::Range(kServerPort),
                             "Get3GServerPort", "SetServerPort", ServerPortCalls()));
    units.push_back(TextUnit("tracker.machine_name", ValueFormat::Text(kLongestMachineName),
                             "GetMachineName", "SetMachineName", MachineNameCalls()));
    for (int slot = 0; slot < kPhoneSlots; ++slot) {
        units.push_back(TextUnit("tracker.phone." + TwoDigits(slot + 1),
                                 ValueFormat::Text(kLongestPhoneNumber), "GetPhoneNumber",
                                 "SetPhoneNumber", PhoneNumberCalls(), slot));
    }
    units.push_back(
        ChoiceUnit("tracker.enabled", "GetTrackerStatus", "SetTrackerControl", TrackerSwitch()));
    units.push_back(ChoiceUnit("tracker.mode", "GetTrackerMode", "SetTrackerMode", TrackerMode()));
    units.push_back(ChoiceUnit("tracker.activation_time", "GetTrackerDelayTime",
                               "SetTrackerDelayTime", TrackerActivationTime()));
    units.push_back(ChoiceUnit("tracker.send_period", "GetTrackerResponseTime",
                               "SetTrackerResponseTime", TrackerSendPeriod()));
    units.push_back(ChoiceUnit("tracker.acceleration_force", "GetTrackerThreshtap",
                               "SetTrackerThreshtap", TrackerAccelerationForce()));
    units.push_back(
        ChoiceUnit("tracker.tilt_angle", "GetTrackerAngle", "SetTrackerAngle", TrackerTiltAngle()));
    units.push_back(ChoiceUnit("sms.enabled", "GetSMSStatus", "SetSMSControl", SmsSwitch()));
    // The coding type comes before the text: the text is sent with the coding's call.
    units.push_back(
        ChoiceUnit("sms.coding", "GetSMSCodingType", "SetSMSCodingType", SmsCodingType()));
    units.push_back(SmsTextUnit());
    return units;
}

}  // namespace

const std::vector<SettingUnit>& SettingCatalog() {
    static const std::vector<SettingUnit> catalog = MakeCatalog();
    return catalog;
}

const std::vector<std::string>& ProfileSections() {
    static const std::vector<std::string> sections{"config1", "config2", "config3",
                                                   "ibutton", "rfid",    "tracker"};
    return sections;
}

KeyPlace FindKey(const std::string& name) {
    for (const SettingUnit& unit : SettingCatalog()) {
        for (std::size_t i = 0; i < unit.keys.size(); ++i) {
            if (unit.keys[i].name == name) return {&unit, i};
        }
    }
    return {};
}

}  // namespace qhn::device_settings
