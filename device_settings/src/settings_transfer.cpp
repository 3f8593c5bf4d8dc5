#include "device_settings/settings_transfer.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "device_control/qhn5876.h"
#include "device_settings/device_values.h"
#include "library_call.h"

namespace qhn::device_settings {

namespace {

using FlashSave = LibraryCall<std::int32_t()>;
const FlashSave kSaveToFlash = QHN_LIBRARY_CALL(FlashSave, SetFlashUpdate, (), );

// The switch has no default, so a compiler can warn when a new access kind is not handled; the
// return after it covers values outside the enumeration.
bool InScope(const SettingUnit& unit, ReadScope scope) {
    switch (unit.access) {
        case Access::kSetting:
            return scope.settings;
        case Access::kCredential:
            return scope.credentials;
        case Access::kReadOnly:
            return scope.readOnly;
    }
    return false;
}

// The unit's keys with the values read, or each with the read's reason.
void AppendRead(const SettingUnit& unit, std::vector<ExportedValue>& out) {
    // Read once for all its keys, so they show one moment and succeed or fail together. One entry
    // is added for each key in key order, which ReadKeys relies on when it indexes the result.
    const UnitRead read = unit.read();
    for (std::size_t i = 0; i < unit.keys.size(); ++i) {
        if (read.ok) {
            out.push_back({unit.keys[i].name, read.texts[i], ""});
        } else {
            out.push_back({unit.keys[i].name, std::nullopt, read.reason});
        }
    }
}

// Entries grouped by unit, in catalog order: each unit with the positions and values given.
using UnitEntries = std::map<std::size_t, std::string>;
std::vector<std::pair<const SettingUnit*, UnitEntries>> ByUnit(
    const std::vector<ProfileEntry>& entries) {
    // This map is ordered by address, which says nothing about catalog order; it only gathers
    // entries, and the pass over the catalog below restores the order.
    std::map<const SettingUnit*, UnitEntries> found;
    for (const ProfileEntry& entry : entries) {
        const KeyPlace place = FindKey(entry.key);
        // A key given twice keeps its last value. Entries with an unknown key are skipped without
        // a report.
        if (place.unit != nullptr) found[place.unit][place.index] = entry.value;
    }
    std::vector<std::pair<const SettingUnit*, UnitEntries>> ordered;
    for (const SettingUnit& unit : SettingCatalog()) {
        if (const auto at = found.find(&unit); at != found.end()) {
            ordered.emplace_back(&unit, at->second);
        }
    }
    return ordered;
}

// Writes one unit and records the outcome of each key the profile gives.
void ApplyUnit(const SettingUnit& unit, const UnitEntries& given, bool dryRun,
               std::vector<KeyOutcome>& out) {
    // This first read supplies the values to compare with, the old values for the report, and the
    // texts for keys the profile does not give.
    const UnitRead before = unit.read();
    // Takes one outcome for the unit but adjusts it for each key. If a profile gives two keys, one
    // already as wanted, and the write is refused, the first is recorded as unchanged and only the
    // second as refused.
    const auto record = [&](Outcome outcome, const std::string& reason,
                            const std::vector<std::string>* after) {
        for (const auto& [index, wanted] : given) {
            KeyOutcome key{unit.keys[index].name, outcome, before.ok ? before.texts[index] : "",
                           wanted, reason};
            // After a failed read nothing is known to match, so each key counts as differing and
            // keeps the failure.
            const bool differed = !before.ok || before.texts[index] != wanted;
            if (!differed) {
                key.outcome = Outcome::kUnchanged, key.reason.clear();
            } else if (after != nullptr && (*after)[index] != wanted) {
                // The setter reported success but the device holds another text, so the key is not
                // counted as written.
                key.outcome = Outcome::kNotReadBack;
                key.reason = "the device reads back '" + (*after)[index] + "'";
            }
            out.push_back(key);
        }
    };
    if (!before.ok) return record(Outcome::kUnreadable, before.reason, nullptr);
    // The setter takes all keys of the unit. With "7", "30", "0" read for the alarm and only the
    // minute given as "45", the write gets "7", "45", "0"; without the merge the hour and second
    // would have no value.
    std::vector<std::string> wanted = before.texts;
    for (const auto& [index, value] : given) wanted[index] = value;
    if (wanted == before.texts) return record(Outcome::kUnchanged, "", nullptr);
    // Tested only after the read and comparison, so a dry run still tells unchanged keys and
    // unreadable units from those it would write.
    if (dryRun) return record(Outcome::kWouldWrite, "", nullptr);
    const std::string refused = unit.write(wanted);
    if (!refused.empty()) return record(Outcome::kRefused, refused, nullptr);
    const UnitRead after = unit.read();
    // The write was accepted but cannot be confirmed, which counts as a failure.
    if (!after.ok) return record(Outcome::kNotReadBack, after.reason, nullptr);
    record(Outcome::kWritten, "", &after.texts);
}

bool Failed(Outcome outcome) {
    return outcome == Outcome::kRefused || outcome == Outcome::kNotReadBack ||
           outcome == Outcome::kUnreadable || outcome == Outcome::kNotApplied;
}

}  // namespace

std::vector<ExportedValue> ReadDevice(ReadScope scope) {
    std::vector<ExportedValue> values;
    for (const SettingUnit& unit : SettingCatalog()) {
        if (InScope(unit, scope)) AppendRead(unit, values);
    }
    return values;
}

// Returns one value for each requested key, in request order and with repeats kept; an unknown key
// gets an entry with a reason.
std::vector<ExportedValue> ReadKeys(const std::vector<std::string>& keys) {
    std::map<const SettingUnit*, std::vector<ExportedValue>> units;
    std::vector<ExportedValue> values;
    for (const std::string& key : keys) {
        const KeyPlace place = FindKey(key);
        if (place.unit == nullptr) {
            values.push_back({key, std::nullopt, "unknown key"});
            continue;
        }
        // The map holds what each unit gave, so several keys of one unit cost a single read.
        auto [at, added] = units.try_emplace(place.unit);
        if (added) AppendRead(*place.unit, at->second);
        values.push_back(at->second[place.index]);
    }
    return values;
}

ExportedProfile ExportProfile(bool withKeys, const std::string& tool) {
    const std::vector<ExportedValue> settings = ReadDevice({true, withKeys, false});
    ProfileHead head;
    head.tool = tool;
    // Index 0 exists because ReadKeys answers each key, even on failure. An unreadable BIOS
    // version leaves the field empty and does not stop the export.
    head.bios = ReadKeys({"info.bios"})[0].value.value_or("");
    const std::time_t now = std::time(nullptr);
    char date[32] = {};
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    head.date = date;
    // The profile text is given the failed values too; the loop below only counts the keys that
    // were read and lists the others for the caller.
    ExportedProfile exported{FormatProfile(head, settings), 0, {}};
    for (const ExportedValue& value : settings) {
        if (value.value) {
            ++exported.settings;
        } else {
            exported.failures.push_back(value);
        }
    }
    return exported;
}

// Lists only keys that differ or could not be read, so an empty result means the known keys all
// match. Texts are compared exactly, and nothing is written.
std::vector<Difference> DiffProfile(const std::vector<ProfileEntry>& entries) {
    std::vector<Difference> differences;
    for (const auto& [unit, given] : ByUnit(entries)) {
        const UnitRead read = unit->read();
        for (const auto& [index, value] : given) {
            if (!read.ok) {
                differences.push_back({unit->keys[index].name, std::nullopt, value, read.reason});
            } else if (read.texts[index] != value) {
                differences.push_back({unit->keys[index].name, read.texts[index], value, ""});
            }
        }
    }
    return differences;
}

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::kUnchanged:
            return "unchanged";
        case Outcome::kWritten:
            return "written";
        case Outcome::kWouldWrite:
            return "would write";
        case Outcome::kRefused:
            return "refused by the device";
        case Outcome::kNotReadBack:
            return "failed to read back";
        case Outcome::kUnreadable:
            return "could not be read";
        case Outcome::kNotApplied:
            return "not applied";
    }
    return "";
}

bool ApplyReport::AllApplied() const {
    for (const KeyOutcome& key : keys) {
        if (Failed(key.outcome)) return false;
    }
    return !saveAsked || saved || nothingToSave;
}

namespace {

// Settings written in terms of another one: when the profile's value for that one failed, they
// are not written (the SMS text would go out in the coding the device still has).
struct Dependence {
    const char* key;
    const char* on;
};
constexpr Dependence kDependences[] = {{"sms.text", "sms.coding"}};

// Why none of a unit's keys may be written now, or "" when they may.
std::string HeldBack(const SettingUnit& unit, const UnitEntries& given,
                     const std::vector<KeyOutcome>& done) {
    for (const auto& [index, wanted] : given) {
        for (const Dependence& dependence : kDependences) {
            if (unit.keys[index].name != dependence.key) continue;
            for (const KeyOutcome& earlier : done) {
                if (earlier.key == dependence.on && Failed(earlier.outcome)) {
                    return std::string("not written, since ") + dependence.on + " was not applied";
                }
            }
        }
    }
    return "";
}

}  // namespace

ApplyReport ApplyProfile(const std::vector<ProfileEntry>& entries, ApplyOptions options) {
    ApplyReport report;
    for (const auto& [unit, given] : ByUnit(entries)) {
        report.stopped = report.stopped || (options.stopRequested && options.stopRequested());
        const std::string heldBack = report.stopped ? "a stop was asked for before it was applied"
                                                    : HeldBack(*unit, given, report.keys);
        if (heldBack.empty()) {
            ApplyUnit(*unit, given, options.dryRun, report.keys);
            continue;
        }
        for (const auto& [index, wanted] : given) {
            report.keys.push_back(
                {unit->keys[index].name, Outcome::kNotApplied, "", wanted, heldBack});
        }
    }
    const bool allApplied = report.AllApplied();
    report.saveAsked = options.save && !options.dryRun;
    if (!report.saveAsked) return report;
    if (!allApplied) {
        report.saveFailure = "not every setting was applied";
        return report;
    }
    const bool written =
        std::any_of(report.keys.begin(), report.keys.end(),
                    [](const KeyOutcome& key) { return key.outcome == Outcome::kWritten; });
    if (!written) {
        report.nothingToSave = true;
        return report;
    }
    report.saved = kSaveToFlash() == kSuccess;
    if (!report.saved) report.saveFailure = FailedCall(kSaveToFlash.name);
    return report;
}

}  // namespace qhn::device_settings
