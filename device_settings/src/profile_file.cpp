/*
 * Reads and writes settings profiles as text, with the setting catalog deciding which keys exist,
 * where they belong and which values they take. ParseProfile runs a fresh Parser over the bytes
 * line by line, stops at the first error, and checks the head and the count of settings once all
 * lines are in. FormatProfile goes the other way and must keep to what the parser accepts: its
 * quoting is undone by Unquoted, and its count must equal the entries the parser will collect.
 */
#include "device_settings/profile_file.h"

#include <map>

#include "device_settings/setting_catalog.h"
#include "text/shown_text.h"
#include "text/utf_conversion.h"

namespace qhn::device_settings {

namespace {

constexpr const char* kHeadSection = "profile";
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    // A character other than a blank exists at this point, so the search from the end finds one
    // too.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

constexpr char kHexDigits[] = "0123456789abcdef";

// A value in double quotes, in one line of UTF-8 text whatever it holds: \" and \\, line breaks
// and tabs as \n, \r and \t, other control characters (and every byte above 0x7F of a value that
// is not UTF-8) as \xNN. Unquoted reads each back as it was.
std::string Quoted(const std::string& text) {
    // Decided once for the whole text, since the parser refuses a line that is not UTF-8: the
    // bytes C3 A9 alone stay as they are, but followed by FF all three are escaped, as
    // \xc3\xa9\xff.
    const bool utf8 = text::isUtf8(text);
    std::string out = "\"";
    for (const char c : text) {
        // A plain char may be signed, and a byte above 0x7F would then be negative and pass for a
        // control character below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += {'\\', c};
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += {'\\', c == '\n' ? 'n' : c == '\r' ? 'r' : 't'};
        } else if (byte < 0x20 || byte == 0x7F || (byte > 0x7F && !utf8)) {
            // Two digits even for small values, so a hex digit that follows in the text is not
            // drawn into the escape: 0x01 before "b" gives \x01b.
            out += {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The digit's value in either case, or -1 for another character, which Escaped rules out before it
// shifts.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character an escape in double quotes stands for, from text[i] (just after the backslash);
// i is left on its last character.
char Escaped(const std::string& text, std::size_t& i) {
    switch (text[i]) {
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'x':
            // Both digits must be there; otherwise the escape gives a plain x and what follows is
            // read as ordinary text. With \x1b, i moves to the b and the result is 1 << 4 | 11, or
            // 0x1B.
            if (i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
                i += 2;
                return static_cast<char>(HexValue(text[i - 1]) << 4 | HexValue(text[i]));
            }
            return 'x';
        default:
            return text[i];  // \" and \\, and any other character as itself
    }
}

// A value as written: unquoted, or in double quotes with the escapes Quoted writes. Nothing when
// a quote is not closed or text follows it.
std::optional<std::string> Unquoted(const std::string& text) {
    // Without an opening quote nothing is decoded, so backslashes stay as written.
    if (text.empty() || text[0] != '"') return text;
    std::string out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Taking the escaped character along with its backslash keeps \" from ending the value. A
        // backslash at the very end has nothing to escape, and the value then counts as unclosed.
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += Escaped(text, ++i);
        } else if (text[i] == '"') {
            if (i + 1 != text.size()) return std::nullopt;
            return out;
        } else {
            out += text[i];
        }
    }
    return std::nullopt;
}

bool IsSection(const std::string& name) {
    if (name == kHeadSection) return true;
    for (const std::string& section : ProfileSections()) {
        if (section == name) return true;
    }
    return false;
}

// Takes a line of the [profile] head; "" when accepted, else the reason.
std::string TakeHeadLine(ProfileHead& head, const std::string& key, const std::string& value) {
    if (key == "format") {
        // Compared as text, so "01" is refused as well.
        if (value != std::to_string(kProfileFormat)) {
            return "format " + value + " is not known to this tool (it reads format " +
                   std::to_string(kProfileFormat) + ")";
        }
        head.format = kProfileFormat;
    } else if (key == "model") {
        if (value != kProfileModel) {
            return "the profile is for " + value + ", not for the " + kProfileModel;
        }
        head.model = value;
    } else if (key == "bios") {
        head.bios = value;
    } else if (key == "date") {
        head.date = value;
    } else if (key == "tool") {
        head.tool = value;
    } else if (key == "settings") {
        // Digits only and at most four of them, so std::stoi below can neither throw nor give a
        // negative count.
        if (value.empty() || value.size() > 4 ||
            value.find_first_not_of("0123456789") != std::string::npos) {
            return "'" + value + "' is not a number of settings";
        }
        head.settings = std::stoi(value);
    } else {
        return "unknown key in [profile] (format, model, bios, date, tool, settings)";
    }
    return "";
}

// How much of the file's text an error message shows, and the longest reason with it.
constexpr std::size_t kLongestEchoBytes = 80;
constexpr std::size_t kLongestReasonBytes = 300;

// Good for one file: Run adds to the members and does not reset them.
class Parser {
  public:
    ParsedProfile Run(std::string bytes) {
        // Left in place, the mark would hide the '#' or '[' that starts the first line.
        if (bytes.compare(0, 3, kByteOrderMark) == 0) bytes.erase(0, 3);
        std::size_t at = 0;
        while (at < bytes.size()) {
            // A last line without a line break is taken too: the count npos reads to the end, and
            // at then ends the loop.
            const std::size_t end = bytes.find('\n', at);
            std::string line = bytes.substr(at, end == std::string::npos ? end : end - at);
            at = end == std::string::npos ? bytes.size() : end + 1;
            ++lineNumber_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!TakeLine(line)) return {std::nullopt, error_};
        }
        if (!seenFormat_ || !seenModel_) {
            return {std::nullopt,
                    {0, "",
                     "the [profile] head with format and model is missing (is the file "
                     "a settings profile, and whole?)"}};
        }
        // Settings that could not be read are comments in an export, so they count neither here
        // nor in the head.
        const auto held = static_cast<int>(profile_.entries.size());
        if (profile_.head.settings && *profile_.head.settings != held) {
            return {std::nullopt,
                    {0, "",
                     "the head says " + std::to_string(*profile_.head.settings) +
                         " settings and the file holds " + std::to_string(held) +
                         ": it looks cut short (after editing settings out by hand, correct or "
                         "drop the head's settings line)"}};
        }
        return {profile_, {}};
    }

  private:
    // The key and reason echo the file: control characters escaped, cut to a short line.
    bool Fail(const std::string& key, const std::string& reason) {
        // The false it returns travels through TakeLine to Run, which gives up with error_.
        error_ = {lineNumber_, text::shownText(key, kLongestEchoBytes),
                  text::shownText(reason, kLongestReasonBytes)};
        return false;
    }

    bool TakeLine(const std::string& raw) {
        // A NUL would end the value where the library reads it ("inter\0net" would set "inter").
        if (raw.find('\0') != std::string::npos) return Fail("", "the line holds a NUL byte");
        if (!text::isUtf8(raw))
            return Fail("", "the line is not UTF-8 text (save the file as UTF-8)");
        const std::string line = Trimmed(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') return true;
        if (line[0] == '[') {
            // A lone "[" fails here as well, so the line has at least two characters when the
            // brackets are cut off.
            if (line.back() != ']') return Fail("", "the section name lacks its closing ']'");
            section_ = Trimmed(line.substr(1, line.size() - 2));
            if (!IsSection(section_)) {
                return Fail(
                    "", "unknown section [" + text::shownText(section_, kLongestEchoBytes) + "]");
            }
            return true;
        }
        // The first '=' splits the line, so a value may hold more of them.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            return Fail("", "'" + text::shownText(line, kLongestEchoBytes) +
                                "' is neither 'key = value', a [section] nor a comment");
        }
        const std::string key = Trimmed(line.substr(0, equals));
        // Trimming comes before unquoting, so blanks inside the quotes survive it.
        const std::optional<std::string> value = Unquoted(Trimmed(line.substr(equals + 1)));
        if (key.empty()) return Fail("", "the line has no key before '='");
        if (!value) return Fail(key, "the value's closing double quote is missing");
        if (section_.empty()) return Fail(key, "the setting comes before any [section]");
        // The map spans the whole file, so repeating a key in another section is also refused.
        if (const auto seen = lines_.find(key); seen != lines_.end()) {
            return Fail(
                key, "the key is given twice (first on line " + std::to_string(seen->second) + ")");
        }
        lines_[key] = lineNumber_;
        if (section_ == kHeadSection) {
            // Flags are needed because the head's fields start with valid defaults and would not
            // show that a line was absent.
            seenFormat_ = seenFormat_ || key == "format";
            seenModel_ = seenModel_ || key == "model";
            const std::string reason = TakeHeadLine(profile_.head, key, *value);
            return reason.empty() || Fail(key, reason);
        }
        return TakeSetting(key, *value);
    }

    bool TakeSetting(const std::string& key, const std::string& value) {
        const CheckedValue checked = CheckSetting(key, value);
        if (!checked.text) return Fail(key, checked.reason);
        // The unit is not null here, as CheckSetting has already refused unknown keys.
        if (const KeyPlace place = FindKey(key); place.unit->section != section_) {
            return Fail(key, "the key belongs in section [" + place.unit->section + "]");
        }
        // Keeps the canonical text, not the typed one, so later comparisons need not allow for
        // case or spacing.
        profile_.entries.push_back({key, *checked.text, lineNumber_});
        return true;
    }

    Profile profile_;
    ProfileError error_;
    std::map<std::string, int> lines_;
    std::string section_;
    int lineNumber_ = 0;
    bool seenFormat_ = false;
    bool seenModel_ = false;
};

}  // namespace

std::string ProfileError::Text() const {
    std::string text = line > 0 ? "line " + std::to_string(line) : std::string("the file");
    if (!key.empty()) text += ", " + key;
    return text + ": " + reason;
}

CheckedValue CheckSetting(const std::string& key, const std::string& value) {
    const KeyPlace place = FindKey(key);
    if (place.unit == nullptr) return {std::nullopt, "unknown key"};
    // Access keys pass this test and are checked like settings.
    if (place.unit->access == Access::kReadOnly) {
        return {std::nullopt, "a read-only value; it cannot be set"};
    }
    return place.key().format.Check(value);
}

ParsedProfile ParseProfile(const std::string& bytes) { return Parser().Run(bytes); }

std::string ValueInProfile(const std::string& key, const std::string& value) {
    const KeyPlace place = FindKey(key);
    return place.unit != nullptr && place.key().format.Quoted() ? Quoted(value) : value;
}

std::string FormatProfile(const ProfileHead& head, const std::vector<ExportedValue>& settings) {
    // Counted ahead because the head comes first, under the same conditions as the loop below
    // writes values; a mismatch would make ParseProfile refuse the file. Three known settings with
    // one unreadable give 2.
    int written = 0;
    for (const ExportedValue& setting : settings) {
        written += setting.value && FindKey(setting.key).unit != nullptr ? 1 : 0;
    }
    std::string out =
        "# " + head.model +
        " device settings profile.\n"
        "# Apply it with: qhn-device apply FILE. Only the settings that differ from the device\n"
        "# are written; a setting left out of the file stays as the device has it.\n"
        "[profile]\n"
        "format = " +
        std::to_string(head.format) + "\nmodel = " + head.model + "\nbios = " + Quoted(head.bios) +
        "\ndate = " + head.date + "\ntool = " + Quoted(head.tool) +
        "\n# The settings this file holds: a file that holds fewer was cut short.\nsettings = " +
        std::to_string(written) + "\n";
    std::string section;
    for (const ExportedValue& setting : settings) {
        const KeyPlace place = FindKey(setting.key);
        if (place.unit == nullptr) continue;
        // A heading is written whenever the section changes, so settings should arrive grouped; a
        // section that returns later gets a second heading, which the parser accepts.
        if (place.unit->section != section) {
            section = place.unit->section;
            out += "\n[" + section + "]\n";
        }
        out += "# " + place.key().format.Accepted() + "\n";
        if (setting.value) {
            out += setting.key + " = " + ValueInProfile(setting.key, *setting.value) + "\n";
        } else {
            out += "# " + setting.key + " could not be read: " + setting.reason + "\n";
        }
    }
    return out;
}

}  // namespace qhn::device_settings
