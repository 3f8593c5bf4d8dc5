#include "setting_units.h"

#include <array>
#include <cstdio>

#include "device_control/qhn5876.h"
#include "device_settings/device_text.h"
#include "device_settings/group_calls.h"
#include "device_settings/key_records.h"
#include "device_settings/sms_content.h"
#include "library_call.h"
#include "text/utf_conversion.h"

namespace qhn::device_settings {

namespace {

constexpr std::size_t kLongestSmsText = kSmsBytes - 1;
constexpr std::size_t kLongestBios = 32;

using IButtonKeyGet = LibraryCall<std::int32_t(int slot, std::uint8_t* record)>;
using IButtonKeySet = LibraryCall<std::int32_t(int slot, const std::uint8_t* record)>;
using RfidKeyGet = LibraryCall<std::int32_t(int slot, char* record)>;
using RfidKeySet = LibraryCall<std::int32_t(int slot, const char* record)>;

// One record of a slot each.
const IButtonKeyGet kGetIButtonKey =
    QHN_LIBRARY_CALL(IButtonKeyGet, GetiButtonKey, (int slot, std::uint8_t* r), slot, r, 1);
const IButtonKeySet kSetIButtonKey =
    QHN_LIBRARY_CALL(IButtonKeySet, SetiButtonKey, (int slot, const std::uint8_t* r), slot, r, 1);
const RfidKeyGet kGetRfidKey =
    QHN_LIBRARY_CALL(RfidKeyGet, GetRFIDKey, (int slot, char* r), slot, r, 1);
const RfidKeySet kSetRfidKey =
    QHN_LIBRARY_CALL(RfidKeySet, SetRFIDKey, (int slot, const char* r), slot, r, 1);

UnitRead ReadFailed(const char* function) { return {false, {}, FailedCall(function)}; }

// The text of a value read for key, or why the format has none.
UnitRead ValueRead(const char* key, const ValueFormat& format, std::int32_t value) {
    const std::optional<std::string> text = format.TextOf(value);
    if (!text) {
        return {false,
                {},
                "the device holds " + std::to_string(value) + " for " + key + ", none of " +
                    format.Accepted()};
    }
    return {true, {*text}, ""};
}

// "" when the call succeeded, else its failure.
std::string Written(bool ok, const char* function) { return ok ? "" : FailedCall(function); }

SettingUnit MakeGroupUnit(const char* section, Access access, const GroupGet& get,
                          const GroupSet* set, std::vector<GroupKey> keys) {
    SettingUnit unit{section, access, {}, nullptr, nullptr};
    for (const GroupKey& key : keys) unit.keys.push_back({key.name, key.format});
    unit.read = [get, keys]() {
        Values values{};
        if (get(values) != kSuccess) return ReadFailed(get.name);
        UnitRead read{true, {}, ""};
        for (const GroupKey& key : keys) {
            const UnitRead value = ValueRead(key.name, key.format, values[key.position]);
            if (!value.ok) return value;
            read.texts.push_back(value.texts[0]);
        }
        return read;
    };
    if (set != nullptr) {
        unit.write = [set = *set, keys](const std::vector<std::string>& texts) {
            Values arguments{};
            for (std::size_t i = 0; i < keys.size(); ++i) {
                arguments[i] = keys[i].format.ValueOf(texts[i]);
            }
            return Written(set(arguments) == kSuccess, set.name);
        };
    }
    return unit;
}

}  // namespace

std::string SlotKey(const std::string& prefix, int slot) {
    const std::string number = std::to_string(slot + 1);
    return prefix + (number.size() < 2 ? "0" : "") + number;
}

SettingUnit GroupUnit(const char* section, const GroupGet& get, const GroupSet& set,
                      std::vector<GroupKey> keys) {
    return MakeGroupUnit(section, Access::kSetting, get, &set, std::move(keys));
}

SettingUnit SingleUnit(const char* section, const char* key, ValueFormat format,
                       const GroupGet& get, const GroupSet& set) {
    return GroupUnit(section, get, set, {{key, std::move(format), 0}});
}

SettingUnit ReadOnlyUnit(const char* key, ValueFormat format, const GroupGet& get) {
    return MakeGroupUnit("info", Access::kReadOnly, get, nullptr, {{key, std::move(format), 0}});
}

SettingUnit ChoiceUnit(const char* key, const ChoiceCalls& calls) {
    SettingUnit unit{"tracker",
                     Access::kSetting,
                     {{key, ValueFormat::Choices(calls.choices)}},
                     nullptr,
                     nullptr};
    const ValueFormat format = unit.keys[0].format;
    unit.read = [&calls, format, key]() {
        std::int32_t value = 0;
        if (calls.get(&value) != kSuccess) return ReadFailed(calls.get.name);
        return ValueRead(key, format, value);
    };
    unit.write = [&calls, format](const std::vector<std::string>& texts) {
        return Written(calls.set(format.ValueOf(texts[0])) == kSuccess, calls.set.name);
    };
    return unit;
}

SettingUnit TextUnit(const std::string& key, ValueFormat format, const TextCalls& calls, int slot) {
    const bool readOnly = !calls.write;
    SettingUnit unit{readOnly ? "info" : "tracker",
                     readOnly ? Access::kReadOnly : Access::kSetting,
                     {{key, std::move(format)}},
                     nullptr,
                     nullptr};
    unit.read = [&calls, slot]() {
        const std::optional<std::string> text = calls.read(slot);
        if (!text) return ReadFailed(calls.getterName);
        return UnitRead{true, {*text}, ""};
    };
    if (!readOnly) {
        unit.write = [&calls, slot](const std::vector<std::string>& texts) {
            return Written(calls.write(slot, texts[0]), calls.setterName);
        };
    }
    return unit;
}

SettingUnit SmsTextUnit() {
    SettingUnit unit{"tracker",
                     Access::kSetting,
                     {{"sms.text", ValueFormat::Text(kLongestSmsText)}},
                     nullptr,
                     nullptr};
    // A profile reads and writes the text of any coding type but Unicode as 8-bit text.
    const auto codingHeld = [](SmsCoding& coding) {
        std::int32_t value = 0;
        if (SmsCodingType().get(&value) != kSuccess) return false;
        coding = SmsCodingOf(value).value_or(SmsCoding::k8Bit);
        return true;
    };
    unit.read = [codingHeld]() {
        SmsCoding coding = SmsCoding::k8Bit;
        if (!codingHeld(coding)) return ReadFailed(SmsCodingType().get.name);
        SmsText content;
        const SmsCall call = ReadSmsContent(coding, content);
        if (!call.ok) return ReadFailed(call.function);
        if (const std::string* bytes = std::get_if<std::string>(&content)) {
            return UnitRead{true, {*bytes}, ""};
        }
        const std::optional<std::string> text = text::utf8Refusing(std::get<std::u16string>(content));
        if (!text) return UnitRead{false, {}, "the device holds broken UTF-16 text"};
        return UnitRead{true, {*text}, ""};
    };
    unit.write = [codingHeld](const std::vector<std::string>& texts) -> std::string {
        SmsCoding coding = SmsCoding::k8Bit;
        if (!codingHeld(coding)) return FailedCall(SmsCodingType().get.name);
        if (coding == SmsCoding::k8Bit) {
            const SmsCall call = WriteSmsContent(texts[0]);
            return Written(call.ok, call.function);
        }
        const std::optional<std::u16string> units = text::utf16Refusing(texts[0]);
        if (!units || units->size() >= static_cast<std::size_t>(kSmsUnits)) {
            return "the text is longer than the " + std::to_string(kSmsUnits - 1) +
                   " UTF-16 units a Unicode SMS holds";
        }
        const SmsCall call = WriteSmsContent(*units);
        return Written(call.ok, call.function);
    };
    return unit;
}

SettingUnit BiosUnit() {
    SettingUnit unit{"info",
                     Access::kReadOnly,
                     {{"info.bios", ValueFormat::Text(kLongestBios)}},
                     nullptr,
                     nullptr};
    unit.read = []() {
        const std::optional<std::string> bios = ReadBiosVersion();
        if (!bios) return ReadFailed(GetBiosVersion.name);
        return UnitRead{true, {*bios}, ""};
    };
    return unit;
}

SettingUnit IButtonKeyUnit(int slot) {
    SettingUnit unit{"ibutton",
                     Access::kCredential,
                     {{SlotKey("ibutton.key.", slot), ValueFormat::HexBytes(kIButtonRecordBytes)}},
                     nullptr,
                     nullptr};
    unit.read = [slot]() {
        std::array<std::uint8_t, kIButtonRecordBytes> record{};
        if (kGetIButtonKey(slot, record.data()) != kSuccess) {
            return ReadFailed(kGetIButtonKey.name);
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
        return Written(kSetIButtonKey(slot, record.data()) == kSuccess, kSetIButtonKey.name);
    };
    return unit;
}

SettingUnit RfidKeyUnit(int slot) {
    SettingUnit unit{"rfid",
                     Access::kCredential,
                     {{SlotKey("rfid.key.", slot), ValueFormat::Text(kRfidRecordBytes - 1)}},
                     nullptr,
                     nullptr};
    unit.read = [slot]() {
        std::array<char, kRfidRecordBytes> record{};
        if (kGetRfidKey(slot, record.data()) != kSuccess) return ReadFailed(kGetRfidKey.name);
        return UnitRead{true, {TextWithin(record)}, ""};
    };
    unit.write = [slot](const std::vector<std::string>& texts) {
        return Written(kSetRfidKey(slot, texts[0].c_str()) == kSuccess, kSetRfidKey.name);
    };
    return unit;
}

}  // namespace qhn::device_settings
