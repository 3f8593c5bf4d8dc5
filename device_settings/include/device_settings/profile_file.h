#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device_settings/value_format.h"

namespace qhn::device_settings {

// The profile file: an INI-like text for Notepad. A head section [profile] (format, model, the
// BIOS version it was read from, date, tool), then one section per device utility page with one
// "key = value" line per setting. Lines starting with '#' or ';' are comments; values may be put
// in double quotes, which keeps blanks at their ends, with \" and \\ inside, and \n, \r, \t and
// \xNN for what a line cannot hold (export writes a text so, and apply reads it back byte for
// byte). UTF-8 with or without a byte-order mark, lines ending in CRLF or LF; a NUL byte makes
// the file invalid.

constexpr int kProfileFormat = 1;
constexpr const char* kProfileModel = "QHN5876";

struct ProfileHead {
    int format = kProfileFormat;
    std::string model = kProfileModel;
    std::string bios;
    std::string date;
    std::string tool;
    // How many settings the file holds, as export writes it: a file that holds fewer was cut
    // short in transfer and is refused. A hand-written file may leave it out.
    std::optional<int> settings;
};

// A setting of a profile, its value in canonical form, and the line it came from.
struct ProfileEntry {
    std::string key;
    std::string value;
    int line = 0;
};

struct Profile {
    ProfileHead head;
    std::vector<ProfileEntry> entries;  // in the file's order
};

// Why a file is not a valid profile: the line (1-based; 0 for the file as a whole), the key
// where there is one, and the reason.
struct ProfileError {
    int line = 0;
    std::string key;
    std::string reason;
    std::string Text() const;
};

struct ParsedProfile {
    std::optional<Profile> profile;  // empty when the file is invalid
    ProfileError error;
};

// Checks a value for a setting key: its canonical text, or why not (an unknown key, a read-only
// value, a value its format does not accept).
CheckedValue CheckSetting(const std::string& key, const std::string& value);

// Reads a profile; every setting is checked against its key's format, so a profile that parses
// holds only values the device may be given.
ParsedProfile ParseProfile(const std::string& bytes);

// A setting for an exported profile: its value, or why it could not be read (written as a
// comment, so that the file stays valid).
struct ExportedValue {
    std::string key;
    std::optional<std::string> value;
    std::string reason;
};

// The text of a profile: head, then the settings under their sections with the accepted values
// in a comment above each. Read-only values stay out, so that a profile applied to another
// device makes that device export the same file (the head's BIOS and date aside).
std::string FormatProfile(const ProfileHead& head, const std::vector<ExportedValue>& settings);

// A value as a profile line writes it: in double quotes where its format asks for them.
std::string ValueInProfile(const std::string& key, const std::string& value);

}  // namespace qhn::device_settings
