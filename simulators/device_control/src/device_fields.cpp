/*
 * Holds the catalogue of the simulated device's values: each key with its factory value, its kind
 * and the range or text rule a setter must respect. Two builders fill the integer and text tables,
 * partly from literal rows and partly from loops over the G-sensor registers and the record slots.
 * The tables are built on first use and stay constant, so pointers and references into them remain
 * valid. DeviceState seeds itself from these tables and looks fields up here to check setter
 * writes.
 */
#include "device_fields.h"

#include <algorithm>

#include "gsensor.h"

namespace qhn::device_sim {
namespace {

constexpr FieldKind kIdentity = FieldKind::Identity;
constexpr FieldKind kLive = FieldKind::Live;
constexpr FieldKind kSetting = FieldKind::Setting;
// Live values use -kAny to kAny, a symmetric range whose negation cannot overflow.
constexpr int32_t kAny = INT32_MAX;

// The value is also its own minimum and maximum. Setters are refused by the Identity kind, so only
// a raw write can change it.
IntField fixed(const char* key, int32_t value) { return {key, value, kIdentity, value, value}; }
// Measured values carry the widest range, as setters are kept off them by kind and not by limits.
IntField live(const char* key, int32_t value) { return {key, value, kLive, -kAny, kAny}; }
// A switch takes exactly 0 or 1; a setter passing 2 is refused.
IntField onOff(const char* key, int32_t value) { return {key, value, kSetting, 0, 1}; }
// Both limits are inclusive: with 0 to 10, a setter may store 0 and 10 but not 11.
IntField ranged(const char* key, int32_t value, int32_t min, int32_t max) {
    return {key, value, kSetting, min, max};
}

// Keys must be unique, since DeviceState keeps one value per key while findField returns the first
// match. Values that one call reads together need consecutive indexes from 0, because getIntegers
// counts up from there.
std::vector<IntField> buildIntFields() {
    std::vector<IntField> fields = {
        fixed("DLL_Version.0", 1),
        fixed("DLL_Version.1", 2),
        fixed("MCUVersion", 7),
        fixed("HWVersion", 2),
        fixed("IOBoardID", 1),
        fixed("PowerType", 0),
        live("IgnitionStatus", 1),
        live("SupplyVoltage", 12600),
        live("InputFrequency", 0),
        live("GPIStatus.0", 0),
        live("GPIStatus.1", 1),
        live("Acceleration.0", 3),
        live("Acceleration.1", -5),
        live("Acceleration.2", 256),
        live("BackupBatteryStatus", 1),
        live("SmartBatteryVoltage", 12400),
        live("SmartBatteryTemperature", 31),
        live("SmartBatteryCapacity", 85),
        // The RTC keeps running through a power cycle: it is not a saved setting.
        {"RTCTimer.0", 12, kLive, 0, 23},
        {"RTCTimer.1", 0, kLive, 0, 59},
        {"RTCTimer.2", 0, kLive, 0, 59},
        // 1 once the RTC alarm has gone off; a new alarm time or switch clears it.
        live("RTCAlarmFired", 0),
        // 1 when a harness wires each GPO back to its GPI.
        fixed("GPILoopback", 0),
        onOff("WWANStatus.0", 1),
        onOff("WWANStatus.1", 0),
        onOff("SIMCardStatus", 0),
        onOff("WiFiStatus.0", 1),
        onOff("WiFiStatus.1", 1),
        onOff("WiFiStatus.2", 1),
        onOff("WiFiStatus.3", 1),
        onOff("WiFiStatus.4", 1),
        onOff("WiFiStatus.5", 1),
        onOff("BTStatus", 1),
        onOff("GPSStatus", 1),
        onOff("WatchdogConfig.0", 0),
        ranged("WatchdogConfig.1", 60, 3, 255),
        ranged("PanelBrightness", 8, 0, 10),
        onOff("AutoBacklightStatus", 0),
        ranged("AudioVolume", 5, 0, 10),
        onOff("AudioMuteStatus.0", 0),
        onOff("AudioMuteStatus.1", 0),
        onOff("GPOStatus.0", 1),
        onOff("GPOStatus.1", 1),
        onOff("WakeOnLanStatus", 0),
        onOff("External12VStatus", 1),
        onOff("HeaterStatus", 0),
        onOff("HeaterPowerStatus", 0),
        onOff("VideoControlMode", 0),
        ranged("VideoInputSource", 0, 0, 3),
        ranged("StartupShutdownOption", 1, 0, 3),
        ranged("DelayTimeOption.0", 0, 0, 7),  // power-off delay
        ranged("DelayTimeOption.1", 0, 0, 7),  // power-on delay
        onOff("DelayTimeOption.2", 1),         // delay-off switch
        onOff("DelayTimeOption.3", 0),         // delay-on switch
        onOff("RTCStatus", 0),
        ranged("AlarmTimer.0", 7, 0, 23),
        ranged("AlarmTimer.1", 30, 0, 59),
        ranged("AlarmTimer.2", 0, 0, 59),
        onOff("iButtonStatus", 0),
        onOff("RFIDStatus", 0),
        ranged("3GServerPort", 5000, 0, 65535),
        onOff("TrackerStatus", 0),
        onOff("TrackerMode", 0),
        ranged("TrackerDelayTime", 60, 1, 3600),
        ranged("TrackerResponseTime", 600, 1, 86400),
        ranged("TrackerThreshtap", 128, 0, 255),
        ranged("TrackerAngle", 165, 0, 255),
        onOff("SMSStatus", 0),
        onOff("SMSCodingType", 0),
        // Firmware trait: the tracker's text getters fill the buffer with no NUL when the text
        // is as long as the buffer (see tracker_texts.h); off in the factory firmware.
        fixed("FixedWidthTexts", 0),
    };
    // Writable registers are settings; the device id is identity, the others are measured.
    for (const GsensorRegister& reg : gsensorRegisterMap()) {
        // The key uses the register's own number, not its place in the map, so gaps in the
        // numbering do not shift later keys.
        const std::string key = indexedKey("GsensorData", reg.number);
        if (reg.writable) {
            // A writable register holds one byte, hence 0 to 255, and as a setting it is saved and
            // restored with the others.
            fields.push_back({key, reg.resetValue, kSetting, 0, 255});
        } else {
            const FieldKind kind = reg.number == 0 ? kIdentity : kLive;
            // A read-only register gets a range of just its reset value, and its kind already
            // keeps setters out.
            fields.push_back({key, reg.resetValue, kind, reg.resetValue, reg.resetValue});
        }
    }
    return fields;
}

// The length limits are what applyTexts enforces through textFits. A factory text goes into the
// state without that check, so a new row must obey its own rule by itself.
std::vector<TextField> buildTextFields() {
    std::vector<TextField> fields = {
        {"BIOS_Version", "QHN5876 BIOS 1.04", kIdentity, 31, TextRule::Printable},
        {"IMEI", "356938035643809", kIdentity, 15, TextRule::Digits},
        {"3GAPN", "internet", kSetting, 64, TextRule::Printable},
        {"3GDNS.0", "8.8.8.8", kSetting, 15, TextRule::Ipv4},
        {"3GDNS.1", "8.8.4.4", kSetting, 15, TextRule::Ipv4},
        {"3GServerIP", "192.168.1.100", kSetting, 15, TextRule::Ipv4},
        {"MachineName", "QHN5876", kSetting, 15, TextRule::Printable},
        {"SMSContent_ASCII", "", kSetting, 127, TextRule::AnyText},
        {"SMSContent_Unicode", "", kSetting, 63, TextRule::Utf8Sms},
    };
    // One field per slot, numbered from 0, to match the slot indexes that getRecords and
    // setRecords use.
    for (int32_t slot = 0; slot < kPhoneSlots; ++slot) {
        // The limit is one less than the record, so 19 characters and a NUL fill the 20 bytes.
        fields.push_back({indexedKey("PhoneNumber", slot), "", kSetting,
                          size_t{kPhoneRecordBytes - 1}, TextRule::Dial});
    }
    // As for phone numbers: 12 characters and a NUL make up a 13-byte record.
    for (int32_t slot = 0; slot < kRfidSlots; ++slot) {
        fields.push_back({indexedKey("RFIDKey", slot), "", kSetting, size_t{kRfidRecordBytes - 1},
                          TextRule::Printable});
    }
    for (int32_t slot = 0; slot < kIButtonSlots; ++slot) {
        // The factory text has 16 digits because Hex16 takes exactly that many, two for each of
        // the record's 8 bytes.
        fields.push_back(
            {indexedKey("iButtonKey", slot), std::string(16, '0'), kSetting, 16, TextRule::Hex16});
    }
    return fields;
}

// A linear search by exact key, shared by both tables. The pointer refers to the table's own
// element, so the vector must outlive it and not grow; the static tables meet both.
template <typename Field>
const Field* findField(const std::vector<Field>& fields, const std::string& key) {
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const Field& field) { return field.key == key; });
    return found == fields.end() ? nullptr : &*found;
}

}  // namespace

// Appends the index even when it is 0, so ("PhoneNumber", 3) gives "PhoneNumber.3". A value
// without an index is looked up by its plain key, without this function.
std::string indexedKey(const std::string& key, int32_t index) {
    return key + "." + std::to_string(index);
}

const std::vector<IntField>& intFields() {
    // Initialised once, on the first call; C++ makes that safe when several threads arrive
    // together.
    static const std::vector<IntField> fields = buildIntFields();
    return fields;
}

const std::vector<TextField>& textFields() {
    static const std::vector<TextField> fields = buildTextFields();
    return fields;
}

// The key must be complete, index included: "PanelBrightness" is found, but "AlarmTimer" without
// its ".0" gives nullptr.
const IntField* findIntField(const std::string& key) { return findField(intFields(), key); }

const TextField* findTextField(const std::string& key) { return findField(textFields(), key); }

}  // namespace qhn::device_sim
