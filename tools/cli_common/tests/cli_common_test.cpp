// The pieces both update tools share: safe display of image texts, the progress line, the
// arguments, fingerprints and the service record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "front_end.h"
#include "image_fingerprint.h"
#include "printable_text.h"
#include "service_record.h"
#include "terminal_progress.h"

namespace qhn::cli {
namespace {

// The inputs are built from C strings, so a zero byte is not among the cases. The doubled
// backslashes in the expected texts are single ones on the terminal.
TEST(CliPrintableText, ShowsControlAndHighBytesAsHexEscapes) {
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {"QH695103", "QH695103"},
        {"QH69\x1b[2J", "QH69\\x1b[2J"},
        {"QH\r\n\t\x7f", "QH\\x0d\\x0a\\x09\\x7f"},
        {"Q\xc3\xa9", "Q\\xc3\\xa9"},
        {"a\\x41", "a\\\\x41"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(printableText(c.text), c.shown) << c.shown;
}

// Everything a TerminalProgress writes for a sequence of steps.
template <typename Steps>
std::string progressOutput(bool interactive, Steps steps) {
    // open_memstream (POSIX) allocates the buffer and sets both variables, but their values count
    // only after a flush or close. Hence the order below: close, copy the text, then free the
    // buffer, which stays the caller's to release.
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    {
        // The inner scope ends the object's life before the stream it writes to is closed.
        TerminalProgress progress(out, interactive);
        steps(progress);
        // A bar that stopped short of its end gets its newline here, so each test sees complete
        // lines.
        progress.finishLine();
    }
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

TEST(CliTerminalProgress, ShowsTheTransferSpeedBesideTheBar) {
    const std::string text = progressOutput(false, [](TerminalProgress& progress) {
        // No speed is given here, and the expected line then ends right after the percentage.
        progress.show({"Erase flash", 100});
        // The speed is in bytes per second: 11.5 * 1024 is shown as 11.5 KiB/s. At 50 percent, 20
        // of the 40 cells are filled, and the shorter stage name is padded so that both bars start
        // in the same column.
        progress.show({"Update", 50, 11.5 * 1024});
    });
    EXPECT_EQ(text,
              "Erase flash [########################################] 100%\n"
              "Update      [####################....................]  50%    11.5 KiB/s\n");
}

TEST(CliTerminalProgress, WritesOneLinePerTenPercentOffATerminalAndRedrawsOnOne) {
    const auto steps = [](TerminalProgress& progress) {
        // The steps sit on both sides of the tens: 5 and 9 stay in the same ten as 1, and 19 in
        // the same ten as 10, so off a terminal those three add no line.
        for (int percent : {1, 5, 9, 10, 19, 20}) progress.show({"Check", percent, 2048});
    };
    const std::string logged = progressOutput(false, steps);
    const std::string drawn = progressOutput(true, steps);

    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 3);  // 1, 10 and 20 percent
    // On a terminal each of the six calls redraws the line, also those within the same ten
    // percent.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\r'), 6);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\n'), 1);  // ended once at the end
    // The newline directly after the speed shows that finishLine ended the last drawing and did
    // not draw another.
    EXPECT_NE(drawn.find(" 20%     2.0 KiB/s\n"), std::string::npos);
}

TEST(CliServiceRecord, TimesAreUtcIso8601WithMilliseconds) {
    using std::chrono::milliseconds;
    // Each case aims at one part of the calendar arithmetic: the epoch itself, the last day of a
    // year that starts in March, the last millisecond before a new year, and a century without a
    // leap day. The 3723004 ms added to the second are 1 h, 2 min, 3 s and 4 ms.
    const struct {
        int64_t msSinceEpoch;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {951782400000 + 3723004, "2000-02-29T01:02:03.004Z"},  // a leap day
        {1798761599999, "2026-12-31T23:59:59.999Z"},
        {4107542400000, "2100-03-01T00:00:00.000Z"},  // 2100 is no leap year
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utcIso8601(std::chrono::system_clock::time_point(milliseconds(c.msSinceEpoch))),
                  c.text);
    }
}

TEST(CliServiceRecord, ALineBeforeTheDeviceAndOneAtTheEndWithEveryStepAndTheResult) {
    ServiceRecord record;
    record.time = std::chrono::system_clock::time_point(std::chrono::milliseconds(1798761599999));
    // The end falls in the next year: 23:59:59.999 plus 2.512 s is 00:00:02.511 on 1 January. Only
    // the end line may show it.
    record.endTime = record.time + std::chrono::milliseconds(2512);
    record.tool = "qhn-mcu-update";
    record.toolVersion = "1.0.0.1";
    record.model = "QHN5876";
    record.connectionKey = "port";
    record.connection = "COM5 (/dev/ttyUSB0)";
    record.connectionPath = "/dev/ttyUSB0";
    // A line break in a file name has to come out as an escape, or it would split the record into
    // two lines.
    record.image = "fw\n.BIN";
    record.identity = {"QH587103", std::string(64, 'a')};
    // The part both lines must have in common, in this order; the comparisons below are of whole
    // strings, so a field moved or renamed fails the test.
    const std::string identity =
        "\"tool\":\"qhn-mcu-update\",\"tool_version\":\"1.0.0.1\",\"model\":\"QHN5876\","
        "\"port\":\"COM5 (/dev/ttyUSB0)\",\"port_path\":\"/dev/ttyUSB0\","
        "\"image\":\"fw\\u000a.BIN\",\"image_version\":\"QH587103\",\"image_sha256\":\"" +
        std::string(64, 'a') + "\"";
    EXPECT_EQ(beganRecordLine(record),
              "{\"time\":\"2026-12-31T23:59:59.999Z\",\"record\":\"began\"," + identity + "}\n");

    // Seconds are written with three decimals: 0.0123 becomes 0.012 and 2.5 becomes 2.500. The
    // step times need not add up to duration_seconds, which comes from the two time points.
    record.steps = {{"load", UpdateResult::kUpdated, 0.0123},
                    {"write", UpdateResult::kInterrupted, 2.5}};
    record.eraseBegan = true;
    record.result = UpdateResult::kInterrupted;
    record.reason = "interrupted";
    record.exitStatus = 130;
    EXPECT_EQ(endedRecordLine(record),
              "{\"time\":\"2026-12-31T23:59:59.999Z\",\"record\":\"ended\","
              "\"end_time\":\"2027-01-01T00:00:02.511Z\",\"duration_seconds\":2.512," +
                  identity +
                  ",\"steps\":[{\"step\":\"load\",\"outcome\":\"ok\",\"seconds\":0.012},"
                  "{\"step\":\"write\",\"outcome\":\"stopped\",\"seconds\":2.500}],"
                  "\"erase_began\":true,\"result\":\"stopped\",\"reason\":\"interrupted\","
                  "\"exit_status\":130}\n");

    // A channel has no device path of its own.
    record.connectionKey = "channel";
    record.connection = "CAN2";
    record.connectionPath.clear();
    // Finding the image directly after the channel proves that the path field is left out, not
    // written empty.
    EXPECT_NE(beganRecordLine(record).find("\"channel\":\"CAN2\",\"image\":"), std::string::npos);
}

TEST(CliArguments, ExpectedFingerprintsAreSixtyFourHexDigitsInEitherCase) {
    const std::string lower = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    std::string upper = lower;
    // toupper is undefined for negative values other than EOF, and char may be signed, hence the
    // cast to unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(parseSha256(lower), lower);
    EXPECT_EQ(parseSha256(upper), lower);
    // In turn: one digit short, one too many, the right length with a letter that is no hex digit,
    // the right length with a leading blank, and nothing at all.
    for (const std::string& wrong : {lower.substr(1), lower + "0", "g" + lower.substr(1),
                                     " " + lower.substr(1), std::string()}) {
        EXPECT_FALSE(parseSha256(wrong).has_value()) << wrong;
    }
}

TEST(CliArguments, SharedArgumentsAreTakenAndWrongOnesRefused) {
    // Given in upper case; the case that uses it expects lower case, so the argument is stored as
    // parseSha256 returns it.
    const std::string sha = std::string(64, 'B');
    // The expected options of a refused command line hold what was taken before the refusal: with
    // two images the first stays, and so does an --inspect in front of them.
    const struct {
        std::vector<std::string> args;
        ArgumentUse last;  // of the last argument taken
        CommonOptions expected;
    } cases[] = {
        {{"a.BIN"}, ArgumentUse::kTaken, {"a.BIN", "", "", false, false, false, ""}},
        {{"--inspect", "a.BIN"}, ArgumentUse::kTaken, {"a.BIN", "", "", true, false, false, ""}},
        {{"--expect-sha256", sha, "--record", "r.jsonl", "--trace", "a.BIN"},
         ArgumentUse::kTaken,
         {"a.BIN", std::string(64, 'b'), "r.jsonl", false, true, false, ""}},
        {{"--inspect", "a.BIN", "--json"},
         ArgumentUse::kTaken,
         {"a.BIN", "", "", true, false, true, ""}},
        {{"--expect-sha256", "abc"}, ArgumentUse::kWrong, {"", "", "", false, false, false, ""}},
        {{"--record"}, ArgumentUse::kWrong, {"", "", "", false, false, false, ""}},
        {{"a.BIN", "b.BIN"}, ArgumentUse::kWrong, {"a.BIN", "", "", false, false, false, ""}},
        {{"--inspect", "a.BIN", "b.BIN"},
         ArgumentUse::kWrong,
         {"a.BIN", "", "", true, false, false, ""}},
        {{"--port"}, ArgumentUse::kNotCommon, {"", "", "", false, false, false, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // The array has no null pointer at its end, so the count passed along is the only limit; a
        // trailing --record without its value depends on it. The pointers lead into c.args, which
        // outlives them.
        std::vector<char*> argv = {const_cast<char*>("tool")};
        for (const std::string& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
        CommonOptions options;
        ArgumentUse use = ArgumentUse::kTaken;
        // An option with a value has to move i past that value, otherwise the fingerprint would be
        // taken as the image and a.BIN refused as a second one. The loop ends at the first
        // argument that is not taken, so `use` belongs to that argument.
        for (int i = 1; i < static_cast<int>(argv.size()) && use == ArgumentUse::kTaken; ++i) {
            use =
                takeCommonArgument("tool", static_cast<int>(argv.size()), argv.data(), i, options);
        }
        EXPECT_EQ(use, c.last);
        EXPECT_EQ(options.imagePath, c.expected.imagePath);
        EXPECT_EQ(options.expectSha256, c.expected.expectSha256);
        EXPECT_EQ(options.recordPath, c.expected.recordPath);
        EXPECT_EQ(options.inspect, c.expected.inspect);
        EXPECT_EQ(options.trace, c.expected.trace);
        EXPECT_EQ(options.json, c.expected.json);
    }
}

}  // namespace
}  // namespace qhn::cli
