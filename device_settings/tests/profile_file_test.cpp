// The profile file: what it accepts, and the line and key of what it refuses.
#include "device_settings/profile_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "device_settings/setting_catalog.h"

namespace qhn::device_settings::test {

namespace {

constexpr const char* kHead = "[profile]\nformat = 1\nmodel = QHN5876\n";

// Sends one untidy but valid file through the parser and checks that the entries come out in
// canonical form and in file order. The head's format and model are not among the six entries.
TEST(ProfileFileTest, ReadsWhatANotepadUserWrites) {
    // Byte-order mark, CRLF, both comment marks, blanks, item names in another case and with
    // other blanks, a quoted text with an escaped quote and a '#'.
    const std::string text =
        "\xEF\xBB\xBF# fleet template\r\n[profile]\r\nformat = 1\r\nmodel = QHN5876\r\n"
        "\r\n[config1]\r\n; radios\r\n  wwan.enabled=disable  \r\nsim.slot = sim card   2\r\n"
        "[config3]\r\npower.startup_shutdown_voltage = 12.5V 11.0V 25.0V 22.0V\r\n"
        "[tracker]\r\ntracker.machine_name = \" Bus \\\"7\\\" #\"\r\n"
        "tracker.dns1 = 10.1.2.3\r\nsms.text = Grü\xC3\x9F"
        "e\r\n";
    const ParsedProfile parsed = ParseProfile(text);
    // Stops the test here on failure, because the next line dereferences the profile.
    ASSERT_TRUE(parsed.profile) << parsed.error.Text();
    const auto& entries = parsed.profile->entries;
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].value, "Disable");
    EXPECT_EQ(entries[0].line, 8);
    EXPECT_EQ(entries[1].value, "SIM Card 2");
    // The file had single blanks; the value carries the spacing of the voltage table.
    EXPECT_EQ(entries[2].value, "12.5V  11.0V    25.0V   22.0V");
    // The blank before Bus survives because it is inside the quotes, and the '#' there does not
    // start a comment.
    EXPECT_EQ(entries[3].value, " Bus \"7\" #");
    EXPECT_EQ(entries[4].value, "10.1.2.3");
    // The literal is split before the e because a hex escape swallows each hex digit that follows,
    // so \x9Fe would be read as one escape.
    EXPECT_EQ(entries[5].value,
              "Grü\xC3\x9F"
              "e");
}

// Each case breaks one rule, and the parser has to refuse the whole file, returning no profile,
// while pointing at the offending place.
TEST(ProfileFileTest, AnInvalidFileNamesTheLineAndTheKey) {
    struct Case {
        const char* name;
        std::string body;  // after the head's three lines
        int line;
        // Empty where no key can be named: for a line that is not UTF-8, a line cut off before its
        // '=', and an unknown section.
        const char* key;
        // Only a part of the reason, so the rest of the message can be reworded without touching
        // the test.
        const char* reasonPart;
    };
    const Case cases[] = {
        {"unknown key", "[config1]\nwwan.power = Enable\n", 5, "wwan.power", "unknown key"},
        {"item not in the table", "[config1]\ngps.enabled = Maybe\n", 5, "gps.enabled",
         "'Maybe' is not one of Disable | Enable"},
        {"number out of range", "[config1]\nwatchdog.timeout = 2\n", 5, "watchdog.timeout",
         "3 to 255"},
        {"number with junk", "[config2]\naudio.volume = 5x\n", 5, "audio.volume", "0 to 10"},
        {"duplicate key", "[config1]\ngps.enabled = Enable\n\ngps.enabled = Disable\n", 7,
         "gps.enabled", "given twice (first on line 5)"},
        {"bad encoding", "[tracker]\ntracker.apn = caf\xE9\n", 5, "", "not UTF-8"},
        {"truncated in a quoted text", "[tracker]\ntracker.apn = \"inter", 5, "tracker.apn",
         "closing double quote"},
        {"truncated in a key", "[config1]\ngps.enabled = Enable\nwwan.ena", 6, "",
         "neither 'key = value'"},
        {"key in the wrong section", "[config2]\ngps.enabled = Enable\n", 5, "gps.enabled",
         "belongs in section [config1]"},
        {"read-only value", "[config1]\ninfo.imei = 1\n", 5, "info.imei", "read-only"},
        {"unknown section", "[config9]\n", 4, "", "unknown section [config9]"},
        {"text too long", "[tracker]\ntracker.machine_name = 0123456789abcdef\n", 5,
         "tracker.machine_name", "more than the 15"},
        {"not an address", "[tracker]\ntracker.dns1 = 10.1.2\n", 5, "tracker.dns1",
         "not an IPv4 address"},
        {"hex key of the wrong length", "[ibutton]\nibutton.key.01 = 0102\n", 5, "ibutton.key.01",
         "8 bytes in hex"},
    };
    for (const Case& c : cases) {
        const ParsedProfile parsed = ParseProfile(kHead + c.body);
        // A failed ASSERT leaves the whole test, so later cases do not run; the EXPECTs below let
        // the loop go on. The case name in the message tells which row failed.
        ASSERT_FALSE(parsed.profile) << c.name;
        EXPECT_EQ(parsed.error.line, c.line) << c.name;
        EXPECT_EQ(parsed.error.key, c.key) << c.name;
        EXPECT_NE(parsed.error.reason.find(c.reasonPart), std::string::npos)
            << c.name << ": " << parsed.error.reason;
    }
}

// These texts are complete files, without kHead, since the head itself is under test.
TEST(ProfileFileTest, TheHeadMustSayFormatAndModel) {
    struct Case {
        const char* name;
        std::string text;
        // 0 means the fault belongs to no single line, as when the head is missing altogether.
        int line;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"no head", "[config1]\ngps.enabled = Enable\n", 0, "head with format and model"},
        {"empty file", "", 0, "head with format and model"},
        {"another model", "[profile]\nformat = 1\nmodel = QHN6958\n", 3, "not for the QHN5876"},
        {"a later format", "[profile]\nformat = 2\nmodel = QHN5876\n", 2, "format 2"},
    };
    for (const Case& c : cases) {
        const ParsedProfile parsed = ParseProfile(c.text);
        ASSERT_FALSE(parsed.profile) << c.name;
        EXPECT_EQ(parsed.error.line, c.line) << c.name;
        EXPECT_NE(parsed.error.reason.find(c.reasonPart), std::string::npos)
            << c.name << ": " << parsed.error.reason;
    }
}

// A round trip: formatted text is parsed again and must give back the same values, including those
// that need quoting and escaping.
TEST(ProfileFileTest, AnExportedFileListsTheAcceptedValuesAndReadsBackAsWritten) {
    ProfileHead head;
    head.bios = "BIOS \"1\"";
    head.date = "2026-01-01 00:00:00";
    head.tool = "qhn-device 1.0";
    // The three rows cover a plain item, a value that could not be read and comes with a reason,
    // and a text with outer blanks and quotes.
    const std::string text =
        FormatProfile(head, {{"gps.enabled", "Enable", ""},
                             {"watchdog.timeout", std::nullopt, "GetWatchdogConfig failed"},
                             {"tracker.machine_name", " a \"b\" ", ""}});
    // Searching for both lines as one string also proves that the list of accepted values stands
    // directly above its key.
    EXPECT_NE(text.find("# Disable | Enable\ngps.enabled = Enable\n"), std::string::npos);
    EXPECT_NE(text.find("# watchdog.timeout could not be read: GetWatchdogConfig failed"),
              std::string::npos);
    const ParsedProfile parsed = ParseProfile(text);
    ASSERT_TRUE(parsed.profile) << parsed.error.Text();
    EXPECT_EQ(parsed.profile->head.bios, "BIOS \"1\"");
    // Two of three, because the unreadable watchdog value was written as a comment, which the
    // parser skips. Applying such a file therefore leaves that setting alone.
    ASSERT_EQ(parsed.profile->entries.size(), 2u);
    EXPECT_EQ(parsed.profile->entries[1].value, " a \"b\" ");
}

// What export writes, apply reads back byte for byte: an SMS with line breaks, a name that is not
// UTF-8, control characters and backslashes, each in one line of UTF-8 text.
TEST(ProfileFileTest, AnyDeviceTextExportedReadsBackAsItWas) {
    const std::string texts[] = {
        "Stop.\r\nCall base\tnow",
        "Bus \xe9\xff",  // Latin-1 bytes, as an older tool may have written them
        "C:\\fleet\\x41 \"q\"",
        "Grüße \x1b[2J",
    };
    for (const std::string& value : texts) {
        SCOPED_TRACE(value);
        const std::string text = FormatProfile({}, {{"sms.text", value, ""}});
        const std::size_t line = text.find("sms.text = ");
        ASSERT_NE(line, std::string::npos);
        const std::string written = text.substr(line, text.find('\n', line) - line);
        EXPECT_EQ(written.find_first_of("\r\t\x1b"), std::string::npos) << written;
        const ParsedProfile parsed = ParseProfile(text);
        ASSERT_TRUE(parsed.profile) << parsed.error.Text();
        ASSERT_EQ(parsed.profile->entries.size(), 1u);
        EXPECT_EQ(parsed.profile->entries[0].value, value);
    }
}

// A file cut at a line end in transfer parses as a shorter profile: the count in its head tells.
// A template written by hand may leave the count out.
TEST(ProfileFileTest, AnExportedFileCutShortIsRefusedAndAHandWrittenOneNeedsNoCount) {
    const std::string text =
        FormatProfile({}, {{"gps.enabled", "Enable", ""},
                           {"watchdog.timeout", std::nullopt, "GetWatchdogConfig failed"},
                           {"audio.volume", "5", ""},
                           {"tracker.machine_name", "Bus 7", ""}});
    EXPECT_NE(text.find("\nsettings = 3\n"), std::string::npos) << "the unread one is not counted";
    ASSERT_TRUE(ParseProfile(text).profile) << ParseProfile(text).error.Text();

    const std::string cut = text.substr(0, text.find("tracker.machine_name = "));
    const ParsedProfile parsed = ParseProfile(cut);
    EXPECT_FALSE(parsed.profile);
    EXPECT_EQ(parsed.error.Text(),
              "the file: the head says 3 settings and the file holds 2: it looks cut short (after "
              "editing settings out by hand, correct or drop the head's settings line)");

    const ParsedProfile handWritten =
        ParseProfile("[profile]\nformat = 1\nmodel = QHN5876\n[config2]\naudio.volume = 3\n");
    EXPECT_TRUE(handWritten.profile) << handWritten.error.Text();
}

// Guards the catalog itself: no file is parsed. One set collects the names over all units, so a
// key repeated in another unit is found too.
TEST(ProfileFileTest, EveryKeyIsUniqueAndEverySettingHasAPageSection) {
    std::set<std::string> names;
    for (const SettingUnit& unit : SettingCatalog()) {
        for (const SettingKey& key : unit.keys) {
            // The second member of the result is false when the name was already in the set.
            EXPECT_TRUE(names.insert(key.name).second) << key.name;
            // Reads as an implication: a unit in section "info" has to be read-only. Units in
            // other sections may have either access.
            EXPECT_TRUE(unit.access == Access::kReadOnly || unit.section != "info") << key.name;
        }
    }
}

}  // namespace

}  // namespace qhn::device_settings::test
