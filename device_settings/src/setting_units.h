#pragma once

#include <string>
#include <vector>

#include "device_settings/device_values.h"
#include "device_settings/setting_catalog.h"
#include "device_settings/tracker_choice_calls.h"
#include "device_settings/tracker_text_calls.h"

namespace qhn::device_settings {

// The kinds of units the catalog is made of, each read and written through its library calls;
// a failed call's reason names the library function.

// The key of a slot (0 to 98): the prefix and the slot's number, from 1, in two digits
// ("tracker.phone.01").
std::string SlotKey(const std::string& prefix, int slot);

// A key of a group read by one getter: its place among the getter's out-values.
struct GroupKey {
    const char* name;
    ValueFormat format;
    std::size_t position;
};

// Values a getter reads together and a setter writes together; keys in the setter's argument
// order.
SettingUnit GroupUnit(const char* section, const GroupGet& get, const GroupSet& set,
                      std::vector<GroupKey> keys);
// One value, the getter's first out-value.
SettingUnit SingleUnit(const char* section, const char* key, ValueFormat format,
                       const GroupGet& get, const GroupSet& set);
// A value that is only read, the getter's first out-value.
SettingUnit ReadOnlyUnit(const char* key, ValueFormat format, const GroupGet& get);
// A Tracker value chosen from a table.
SettingUnit ChoiceUnit(const char* key, const ChoiceCalls& calls);
// A Tracker text (slot: the phone slot, else unused); an item that is only read is reported.
SettingUnit TextUnit(const std::string& key, ValueFormat format, const TextCalls& calls,
                     int slot = 0);
// The SMS text, sent with the call of the coding type the device holds (applied before it).
SettingUnit SmsTextUnit();
SettingUnit BiosUnit();
SettingUnit IButtonKeyUnit(int slot);
SettingUnit RfidKeyUnit(int slot);

}  // namespace qhn::device_settings
