#include "device_commands.h"

#include <algorithm>
#include <map>

#include "device_settings/profile_file.h"
#include "device_settings/settings_transfer.h"
#include "files/text_file.h"
#include "text/json_value.h"

namespace qhn::device_cli {

using text::Json;

namespace {

using device_settings::ExportedValue;

// The read's failures as JSON, and on the text output one line each.
Json FailuresJson(const std::vector<ExportedValue>& values) {
    // Stays an empty array when every value was read, so scripts find the field either way.
    Json failures = Json::Array();
    for (const ExportedValue& value : values) {
        if (!value.value) {
            failures.Add(Json::Object().Set("key", value.key).Set("reason", value.reason));
        }
    }
    return failures;
}

// An empty list counts as no failure.
bool AnyFailed(const std::vector<ExportedValue>& values) {
    for (const ExportedValue& value : values) {
        if (!value.value) return true;
    }
    return false;
}

// Prints values read, "key = value" a line or one JSON document.
int PrintValues(const Request& request, ToolIo& io, const std::vector<ExportedValue>& values) {
    if (request.json) {
        // A key lands either here or among the failures, so a script need not tell a value from an
        // error text.
        Json read = Json::Object();
        for (const ExportedValue& value : values) {
            if (value.value) read.Set(value.key, *value.value);
        }
        io.out << Json::Object()
                      .Set("values", std::move(read))
                      .Set("failures", FailuresJson(values))
                      .Text()
               << "\n";
    } else {
        for (const ExportedValue& value : values) {
            if (value.value) {
                io.out << value.key << " = " << *value.value << "\n";
            } else {
                io.out << value.key << ": could not be read (" << value.reason << ")\n";
            }
        }
    }
    // One unreadable value does not hold back the others; it only changes the exit status.
    return AnyFailed(values) ? kExitSomeFailed : kExitDone;
}

// The profile a command names, or the usage error it reports (nothing is written then).
bool LoadProfile(const Request& request, ToolIo& io, device_settings::Profile& profile,
                 int& status) {
    std::string contents;
    // An empty string means the file was read.
    const std::string failure = files::readTextFile(request.operands[0], contents);
    if (!failure.empty()) {
        status = UsageError(request, io, "cannot read " + request.operands[0] + ": " + failure);
        return false;
    }
    const device_settings::ParsedProfile parsed = device_settings::ParseProfile(contents);
    if (!parsed.profile) {
        // The line and key of the error are passed on beside the text, so the report can carry
        // them as separate values.
        status = UsageError(request, io,
                            request.operands[0] + ": " + parsed.error.Text() + "; nothing written",
                            parsed.error.line, parsed.error.key);
        return false;
    }
    profile = *parsed.profile;
    return true;
}

// Outcome names in JSON: stable words for scripts.
const char* OutcomeWord(device_settings::Outcome outcome) {
    using device_settings::Outcome;
    static const std::map<Outcome, const char*> words{
        {Outcome::kUnchanged, "unchanged"},       {Outcome::kWritten, "written"},
        {Outcome::kWouldWrite, "would_write"},    {Outcome::kRefused, "refused"},
        {Outcome::kNotReadBack, "not_read_back"}, {Outcome::kUnreadable, "unreadable"},
        {Outcome::kNotApplied, "not_applied"},
    };
    return words.at(outcome);
}

int ApplyEntries(const Request& request, ToolIo& io,
                 const std::vector<device_settings::ProfileEntry>& entries) {
    const DeviceConnection device(request, io);
    if (!device.Connected()) return kExitNoDevice;
    using device_settings::Outcome;
    const device_settings::ApplyReport report = device_settings::ApplyProfile(
        entries, {request.dryRun, request.save, [&io] { return io.stopSignal() != 0; }});
    if (request.json) {
        Json results = Json::Array();
        for (const auto& key : report.keys) {
            results.Add(Json::Object()
                            .Set("key", key.key)
                            .Set("outcome", OutcomeWord(key.outcome))
                            .Set("before", key.before)
                            .Set("value", key.wanted)
                            .Set("reason", key.reason));
        }
        Json document = Json::Object();
        if (request.command == "apply") document.Set("file", request.operands[0]);
        document.Set("dry_run", request.dryRun)
            .Set("results", std::move(results))
            .Set("stopped", report.stopped)
            .Set("saved", report.saved)
            .Set("nothing_to_save", report.nothingToSave)
            .Set("save_failure", report.saveFailure);
        io.out << document.Text() << "\n";
    } else {
        for (const auto& key : report.keys) {
            io.out << key.key << ": " << device_settings::OutcomeName(key.outcome);
            if (key.outcome == Outcome::kWritten || key.outcome == Outcome::kWouldWrite) {
                io.out << " (" << key.before << " -> " << key.wanted << ")";
            } else if (!key.reason.empty()) {
                io.out << " (" << key.reason << ")";
            }
            io.out << "\n";
        }
        if (report.saved) io.out << "Saved to the device's flash.\n";
        if (report.nothingToSave) io.out << "Nothing was written, so the flash was not saved.\n";
        if (!report.saveFailure.empty()) io.out << "Not saved: " << report.saveFailure << "\n";
        if (report.stopped)
            io.out << "Stopped: the settings marked not applied were not written.\n";
    }
    if (report.stopped) return kExitSignalBase + io.stopSignal();
    return report.AllApplied() ? kExitDone : kExitSomeFailed;
}

}  // namespace

int RunInfo(const Request& request, ToolIo& io) {
    const DeviceConnection device(request, io);
    if (!device.Connected()) return kExitNoDevice;
    // RunGet uses the same selection for the first part of its full listing.
    return PrintValues(request, io, device_settings::ReadDevice({false, false, true}));
}

int RunGet(const Request& request, ToolIo& io) {
    for (auto key = request.operands.begin(); key != request.operands.end(); ++key) {
        if (device_settings::FindKey(*key).unit == nullptr) {
            return UsageError(request, io, "unknown key " + *key, 0, *key);
        }
        // A JSON object holds each key once.
        if (std::find(request.operands.begin(), key, *key) != key) {
            return UsageError(request, io, "the key " + *key + " is given twice", 0, *key);
        }
    }
    const DeviceConnection device(request, io);
    if (!device.Connected()) return kExitNoDevice;
    if (!request.operands.empty()) {
        return PrintValues(request, io, device_settings::ReadKeys(request.operands));
    }
    std::vector<ExportedValue> values = device_settings::ReadDevice({false, false, true});
    for (ExportedValue& value : device_settings::ReadDevice({true, false, false})) {
        values.push_back(std::move(value));
    }
    return PrintValues(request, io, values);
}

// Every operand is checked before ApplyEntries is called, so one wrong pair keeps the correct ones
// from being written too.
int RunSet(const Request& request, ToolIo& io) {
    if (request.operands.empty()) return UsageError(request, io, "set takes KEY=VALUE...");
    std::vector<device_settings::ProfileEntry> entries;
    std::map<std::string, int> given;
    for (const std::string& operand : request.operands) {
        // Splits at the first equals sign, so a value may contain more of them: "a=b=c" gives the
        // key a and the value b=c. With "a=" the value is empty, and CheckSetting decides on it.
        const std::size_t equals = operand.find('=');
        if (equals == std::string::npos) {
            return UsageError(request, io, "'" + operand + "' is not KEY=VALUE");
        }
        const std::string key = operand.substr(0, equals);
        const device_settings::CheckedValue checked =
            device_settings::CheckSetting(key, operand.substr(equals + 1));
        if (!checked.text) {
            return UsageError(request, io, key + ": " + checked.reason + "; nothing written", 0,
                              key);
        }
        // A new key starts at 0 in the map and the old count is compared, so the first use passes
        // and the second is refused. Without this, the order of the operands would decide which
        // value wins.
        if (given[key]++ > 0) {
            return UsageError(request, io, key + ": given twice; nothing written", 0, key);
        }
        // Passes on the text CheckSetting returned, not the one typed.
        entries.push_back({key, *checked.text, 0});
    }
    return ApplyEntries(request, io, entries);
}

int RunExport(const Request& request, ToolIo& io) {
    const std::string& path = request.operands[0];
    const bool toStandardOutput = path == "-";
    if (toStandardOutput && request.json) {
        return UsageError(request, io, "export to standard output prints the profile, not JSON");
    }
    const DeviceConnection device(request, io);
    if (!device.Connected()) return kExitNoDevice;
    const device_settings::ExportedProfile exported =
        device_settings::ExportProfile(request.withKeys, "qhn-device " + io.version);
    if (toStandardOutput) {
        io.out << exported.text;
    } else {
        // Access keys open doors: such a file is for its owner's eyes only.
        const std::string failure = files::replaceTextFile(
            path, files::withSystemLineEnds(exported.text),
            request.withKeys ? files::FileAccess::kOwnerOnly : files::FileAccess::kShared);
        if (!failure.empty()) {
            io.err << "qhn-device: cannot write " << path << ": " << failure << "\n";
            return kExitSomeFailed;
        }
    }
    if (request.json) {
        io.out << Json::Object()
                      .Set("file", path)
                      .Set("with_keys", request.withKeys)
                      .Set("settings", static_cast<long long>(exported.settings))
                      .Set("failures", FailuresJson(exported.failures))
                      .Text()
               << "\n";
    } else if (!toStandardOutput) {
        io.out << "Exported " << exported.settings << " settings to " << path << ".\n";
    }
    for (const ExportedValue& value : exported.failures) {
        io.err << value.key << ": could not be read (" << value.reason << ")\n";
    }
    return exported.failures.empty() ? kExitDone : kExitSomeFailed;
}

int RunDiff(const Request& request, ToolIo& io) {
    device_settings::Profile profile;
    // Only a starting value: LoadProfile sets the status whenever it returns false.
    int status = kExitUsage;
    if (!LoadProfile(request, io, profile, status)) return status;
    const DeviceConnection device(request, io);
    if (!device.Connected()) return kExitNoDevice;
    // A key that could not be read is listed as a difference without a device value, so "equal"
    // also means that no read failure was reported.
    const std::vector<device_settings::Difference> differences =
        device_settings::DiffProfile(profile.entries);
    if (request.json) {
        Json list = Json::Array();
        for (const auto& difference : differences) {
            Json item = Json::Object().Set("key", difference.key);
            // A key that was not read gets an empty Json instead of a text, and its reason says
            // why.
            item.Set("device", difference.device ? Json(*difference.device) : Json());
            item.Set("file", difference.file).Set("reason", difference.reason);
            list.Add(std::move(item));
        }
        io.out << Json::Object()
                      .Set("file", request.operands[0])
                      .Set("equal", differences.empty())
                      .Set("differences", std::move(list))
                      .Text()
               << "\n";
    } else {
        for (const auto& difference : differences) {
            if (difference.device) {
                io.out << difference.key << ": device " << *difference.device << ", file "
                       << difference.file << "\n";
            } else {
                io.out << difference.key << ": could not be read (" << difference.reason << ")\n";
            }
        }
        if (differences.empty()) io.out << "The device equals the file.\n";
    }
    // Differences give the same status as a partial failure, so a script can test for equality
    // without reading the output.
    return differences.empty() ? kExitDone : kExitSomeFailed;
}

int RunApply(const Request& request, ToolIo& io) {
    device_settings::Profile profile;
    int status = kExitUsage;
    // The whole profile has to parse before a connection is opened, so an error in its last line
    // stops the entries before it as well.
    if (!LoadProfile(request, io, profile, status)) return status;
    return ApplyEntries(request, io, profile.entries);
}

}  // namespace qhn::device_cli
