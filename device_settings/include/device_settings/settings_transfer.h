#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device_settings/profile_file.h"
#include "device_settings/setting_catalog.h"

namespace qhn::device_settings {

// Moving settings between a connected device and a profile. Every function expects the device
// control library to be connected.

// Which units a read takes.
struct ReadScope {
    bool settings = true;
    bool credentials = false;
    bool readOnly = false;
};

// Reads the units in scope, in catalog order: each key with its value or why not.
std::vector<ExportedValue> ReadDevice(ReadScope scope);
// Reads the units that hold the keys given, and gives those keys in the order asked.
std::vector<ExportedValue> ReadKeys(const std::vector<std::string>& keys);

// A device's profile: its text, with the date of now and the tool named in its head, the
// number of settings in it, and the settings that could not be read (in the file as comments).
struct ExportedProfile {
    std::string text;
    std::size_t settings = 0;
    std::vector<ExportedValue> failures;
};
ExportedProfile ExportProfile(bool withKeys, const std::string& tool);

// A key where the device and a profile differ, or which could not be read.
struct Difference {
    std::string key;
    std::optional<std::string> device;  // empty: the read failed (reason)
    std::string file;
    std::string reason;
};
std::vector<Difference> DiffProfile(const std::vector<ProfileEntry>& entries);

enum class Outcome {
    kUnchanged,    // the device already had the value
    kWritten,      // written and read back equal
    kWouldWrite,   // a dry run: would be written
    kRefused,      // the device refused the setter call
    kNotReadBack,  // written, but reading back failed or gave another value
    kUnreadable,   // the device's value could not be read, so nothing was written
    kNotApplied,   // not touched: a stop was asked for before its turn, or a setting it is
                   // written in terms of failed
};
const char* OutcomeName(Outcome outcome);  // "unchanged", "written", ...

struct KeyOutcome {
    std::string key;
    Outcome outcome = Outcome::kUnchanged;
    std::string before;  // the device's value before (empty when unreadable)
    std::string wanted;
    std::string reason;  // why it failed
};

struct ApplyReport {
    std::vector<KeyOutcome> keys;  // in catalog order
    bool stopped = false;          // a stop was asked for: the keys from then on are kNotApplied
    bool saveAsked = false;
    bool saved = false;
    bool nothingToSave = false;  // a save was asked for, but nothing was written
    std::string saveFailure;
    // Every setting is on the device (or would be, for a dry run) and a save asked for was made.
    bool AllApplied() const;
};

struct ApplyOptions {
    bool dryRun = false;
    bool save = false;  // SetFlashUpdate once every setting was applied and one was written
    std::function<bool()> stopRequested = {};  // asked before each unit; empty: never
};

// Applies the entries: per unit, reads the device, writes only when a value differs (with the
// unit's other values as the device has them), reads back and compares. A stop asked for ends it
// between two units, with nothing saved. The flash is saved only when something was written, so
// that applying a profile the device already has does not wear it.
ApplyReport ApplyProfile(const std::vector<ProfileEntry>& entries, ApplyOptions options);

}  // namespace qhn::device_settings
