#include "device_state.h"

#include "device_fields.h"
#include "text_rules.h"

namespace qhn::device_sim {
namespace {

// The RTC time is live, yet its setter may change it.
bool writable(FieldKind kind, const std::string& key) {
    // rfind from position 0 tests for a prefix, so it covers the hour, minute and second keys.
    return kind == FieldKind::Setting || key.rfind("RTCTimer.", 0) == 0;
}

}  // namespace

DeviceState::DeviceState() { factoryReset(); }

void DeviceState::factoryReset() {
    integers_.clear();
    texts_.clear();
    for (const IntField& field : intFields()) integers_[field.key] = field.factory;
    for (const TextField& field : textFields()) texts_[field.key] = field.factory;
    // Must follow the filling above, or the saved copy would lack the factory settings.
    save();
}

void DeviceState::save() {
    savedIntegers_.clear();
    savedTexts_.clear();
    for (const IntField& field : intFields()) {
        if (field.kind == FieldKind::Setting) savedIntegers_[field.key] = integers_[field.key];
    }
    for (const TextField& field : textFields()) {
        if (field.kind == FieldKind::Setting) savedTexts_[field.key] = texts_[field.key];
    }
}

// Only settings are overwritten; live and identity values keep what they hold. A brightness
// changed from 8 to 3 without save() returns to 8.
void DeviceState::restoreSaved() {
    for (const auto& [key, value] : savedIntegers_) integers_[key] = value;
    for (const auto& [key, value] : savedTexts_) texts_[key] = value;
}

std::optional<int32_t> DeviceState::integer(const std::string& key) const {
    const auto found = integers_.find(key);
    if (found == integers_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> DeviceState::text(const std::string& key) const {
    const auto found = texts_.find(key);
    if (found == texts_.end()) return std::nullopt;
    return found->second;
}

bool DeviceState::setInteger(const std::string& key, int32_t value) {
    const auto found = integers_.find(key);
    if (found == integers_.end()) return false;
    found->second = value;
    return true;
}

bool DeviceState::setText(const std::string& key, std::string text) {
    const auto found = texts_.find(key);
    if (found == texts_.end()) return false;
    found->second = std::move(text);
    return true;
}

// Checks every pair before storing any: with DelayTimeOption.0 at 5 and DelayTimeOption.2 at 2,
// the second is out of range and neither changes.
bool DeviceState::applyIntegers(const std::vector<std::pair<std::string, int32_t>>& values) {
    for (const auto& [key, value] : values) {
        const IntField* field = findIntField(key);
        if (field == nullptr || !writable(field->kind, key) || value < field->min ||
            value > field->max) {
            return false;
        }
    }
    for (const auto& [key, value] : values) integers_[key] = value;
    return true;
}

bool DeviceState::applyTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    for (const auto& [key, text] : texts) {
        const TextField* field = findTextField(key);
        if (field == nullptr || !writable(field->kind, key) ||
            !textFits(field->rule, field->maxLength, text)) {
            return false;
        }
    }
    // Each key was found in the table above, so this overwrites entries and adds none.
    for (const auto& [key, text] : texts) texts_[key] = text;
    return true;
}

DeviceState::Settings DeviceState::settings() const {
    Settings settings{{}, {}, savedIntegers_, savedTexts_};
    for (const IntField& field : intFields()) {
        if (field.kind == FieldKind::Setting)
            settings.integers[field.key] = integers_.at(field.key);
    }
    for (const TextField& field : textFields()) {
        if (field.kind == FieldKind::Setting) settings.texts[field.key] = texts_.at(field.key);
    }
    return settings;
}

bool DeviceState::restoreSettings(const Settings& settings) {
    const auto isSetting = [](const std::string& key, const auto& fields) {
        for (const auto& field : fields) {
            if (field.key == key) return field.kind == FieldKind::Setting;
        }
        return false;
    };
    for (const auto* integers : {&settings.integers, &settings.savedIntegers}) {
        for (const auto& entry : *integers) {
            if (!isSetting(entry.first, intFields())) return false;
        }
    }
    for (const auto* texts : {&settings.texts, &settings.savedTexts}) {
        for (const auto& entry : *texts) {
            if (!isSetting(entry.first, textFields())) return false;
        }
    }
    for (const auto& [key, value] : settings.integers) integers_[key] = value;
    for (const auto& [key, value] : settings.texts) texts_[key] = value;
    for (const auto& [key, value] : settings.savedIntegers) savedIntegers_[key] = value;
    for (const auto& [key, value] : settings.savedTexts) savedTexts_[key] = value;
    return true;
}

}  // namespace qhn::device_sim
