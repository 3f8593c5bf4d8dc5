#pragma once

#include <functional>
#include <string>
#include <vector>

#include "device_settings/value_format.h"

namespace qhn::device_settings {

// Who may see and change a unit's values.
enum class Access {
    kSetting,     // a setting: exported, compared and applied
    kCredential,  // an access key: only when asked for (--with-keys)
    kReadOnly,    // reported, never written
};

struct SettingKey {
    std::string name;  // stable key, "wwan.enabled"
    ValueFormat format;
};

// A unit's values read from the device as texts, in the order of its keys, or why not.
struct UnitRead {
    bool ok = false;
    std::vector<std::string> texts;
    std::string reason;
};

// Values one library setter takes together, with the getter that reads them: they are read and
// written together, in the order of the keys (the setter's argument order).
struct SettingUnit {
    std::string section;  // the device utility's page: "config1", ..., "tracker"; "info"
    Access access;
    std::vector<SettingKey> keys;
    std::function<UnitRead()> read;
    // Writes the units' canonical texts; returns "" when the device took them, else the reason.
    std::function<std::string(const std::vector<std::string>& texts)> write;
};

// Every value a person can read or change through the device utility's pages (the G-sensor's
// registers aside), in the order of the pages and, within a page, in the order it sets them.
const std::vector<SettingUnit>& SettingCatalog();

// The sections of a profile, in page order.
const std::vector<std::string>& ProfileSections();

// Where a key is: its unit and its position in the unit.
struct KeyPlace {
    const SettingUnit* unit = nullptr;
    std::size_t index = 0;
    const SettingKey& key() const { return unit->keys[index]; }
};
// The place of a key; an empty place (unit null) when there is no such key.
KeyPlace FindKey(const std::string& name);

}  // namespace qhn::device_settings
