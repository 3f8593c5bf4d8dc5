// qhn-can-update run as a program on the CAN stand-in, as a technician or a fleet script runs it:
// the update with progress and fingerprint, exit statuses, --inspect, a stop by signal, and the
// service record, also from several updates appending at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "can_update/can_image.h"
#include "checksums/sha256.h"
#include "tool_process.h"

namespace qhn::cli {
namespace {

using test::runTool;
using test::ToolProcess;
using test::ToolRun;

// A newline at the end adds no empty last line, and empty text gives no lines at all.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines the tool writes about itself, which a failure has one of.
std::vector<std::string> toolLines(const std::string& err) {
    std::vector<std::string> found;
    for (const std::string& line : linesOf(err)) {
        // A search limited to position 0 matches only at the start of the line, so progress and
        // information lines are left out.
        if (line.rfind("qhn-can-update: ", 0) == 0) found.push_back(line);
    }
    return found;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A file that cannot be opened reads as empty text, so a missing record shows up as a failed
// expectation in the test.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own temporary files and image bytes. Every name handed out by path() is
// remembered in files_ and removed in TearDown, whether or not the file came to exist.
class CanCliProgram : public testing::Test {
  protected:
    void TearDown() override {
        for (const std::string& path : files_) std::remove(path.c_str());
        // Child processes inherit the environment, so a delay left set would slow the tools
        // started by later tests.
        unsetenv("QHN_CAN_SIM_STEP_MS");
    }

    // Only makes and registers a name; nothing is created. The process id keeps parallel test
    // programs apart and the running index keeps equal names apart, so two calls with "fw.BIN"
    // give two files.
    std::string path(const std::string& name) {
        files_.push_back(testing::TempDir() + "qhn_can_prog_" + std::to_string(getpid()) + "_" +
                         std::to_string(files_.size()) + "_" + name);
        return files_.back();
    }

    std::string writeFile(const std::vector<uint8_t>& bytes, const std::string& name = "fw.BIN") {
        const std::string file = path(name);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a tool is started on it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    // Builds a valid image with a payload of kib times 1024 bytes. The bytes run 5, 18, 31 and so
    // on, cut to eight bits, so equal arguments give equal images and a test can build one again
    // just to hash it.
    static std::vector<uint8_t> image(const std::string& version, size_t kib) {
        std::vector<uint8_t> payload(kib * 1024);
        for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 13 + 5);
        return can_sim::encodeCanImage({version, payload});
    }

    // Hashes the whole file, header and checksum included, as the tool's fingerprint does.
    static std::string sha256Of(const std::vector<uint8_t>& bytes) {
        checksums::Sha256 sha;
        sha.update(bytes.data(), bytes.size());
        return checksums::toHex(sha.finish());
    }

  private:
    std::vector<std::string> files_;
};

TEST_F(CanCliProgram, UpdatesWithEachModelsProgramShowingFingerprintProgressAndSpeed) {
    const std::vector<uint8_t> bytes = image("ZC264_5876", 32);
    const std::string file = writeFile(bytes);
    // The same image serves both programs, because the tag ZC264 is common to both models.
    for (const char* program : {QHN_CAN_UPDATE_CLI_PATH, QHN5876_CAN_UPDATE_CLI_PATH}) {
        SCOPED_TRACE(program);
        const ToolRun run = runTool(program, {"--channel", "CAN2", file});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> lines = linesOf(run.err);
        // The opening lines have fixed places: the library's version comes before the load, the
        // image's version and fingerprint after it.
        EXPECT_EQ(lines.front(), "CAN update library 1.2, channel CAN2");
        EXPECT_EQ(lines[1], "Image version ZC264_5876");
        EXPECT_EQ(lines[2], "Image SHA-256 " + sha256Of(bytes));
        for (const char* stage : {"Update      [#", "Verify      [#"}) {
            // The bar is searched for instead of indexed, since the number of progress lines is
            // not fixed. A stage counts as shown when one line has its label, 100% and a speed.
            const auto full = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.rfind(stage, 0) == 0 && contains(l, "] 100% ") && contains(l, " KiB/s");
            });
            EXPECT_NE(full, lines.end()) << stage;
        }
        EXPECT_EQ(lines.back(), "Update finished; the CAN module runs the new firmware.");
        EXPECT_TRUE(toolLines(run.err).empty());
    }
}

TEST_F(CanCliProgram, ExitStatusesTellFailureAndWrongUsage) {
    const std::string good = writeFile(image("ZC264_6958", 1));
    const std::vector<uint8_t> four = image("ZC264_6958", 4);
    // The format adds 24 bytes to the payload, so the whole file has 4120 bytes and this one 4020,
    // fewer than its header announces.
    const std::vector<uint8_t> cut(four.begin(), four.end() - 100);
    const std::string cutFile = writeFile(cut);
    // Status 1 stands for an update that failed and 2 for wrong usage. The missing image is only a
    // name from path(), never written.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string line;  // the tool's own line, or empty for none checked
    } cases[] = {
        {{path("missing.BIN")},
         1,
         "qhn-can-update: loading the image failed: the file is missing, unreadable or no valid "
         "CAN image (its header, length or CRC-32 is wrong)"},
        {{cutFile}, 1, ""},
        {{"--expect-sha256", std::string(64, 'f'), good},
         1,
         "qhn-can-update: the image's SHA-256 is " + sha256Of(image("ZC264_6958", 1)) +
             ", not the expected " + std::string(64, 'f') + "; nothing was written"},
        {{}, 2, ""},
        {{"--channel", "CAN3", good}, 2, "qhn-can-update: unknown channel CAN3 (CAN1 or CAN2)"},
        {{"--model", "QHN5876", good},
         2,
         "qhn-can-update: this program drives the QHN6958's CAN update library, not QHN5876's; "
         "the QHN5876's is driven by qhn-can-update-QHN5876 (qhn-can-update.exe in the "
         "QHN5876's Windows zip)"},
        {{"--expect-sha256", "12ab", good},
         2,
         "qhn-can-update: --expect-sha256 takes 64 hexadecimal digits, not 12ab"},
        {{good, good}, 2, "qhn-can-update: one image at a time"},
        {{"--bogus", good}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ToolRun run = runTool(QHN_CAN_UPDATE_CLI_PATH, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (!c.line.empty()) {
            // Comparing the whole list also proves that the tool wrote no second line about
            // itself.
            EXPECT_EQ(toolLines(run.err), std::vector<std::string>{c.line});
        }
        // Holds for every row: the failures with status 1 are found in the load step, before the
        // channel is opened.
        EXPECT_FALSE(contains(run.err, "Erase flash")) << "the module was never touched";
    }
}

// A failure rehearsed from a script: the stand-in takes its fault plan from the environment.
TEST_F(CanCliProgram, TheStandInFailsTheCallsTheEnvironmentNames) {
    const std::string file = writeFile(image("ZC264_6958", 4));
    // In the second plan the connect fails first, so the failure planned for
    // CAN_Update_Update_Start is never reached. The third plan lacks its "=" part: it is reported
    // and ignored, and the update succeeds with status 0.
    const struct {
        const char* plan;
        int exitCode;
        std::string line;
    } cases[] = {
        {"CAN_Update_Check=1", 1,
         "qhn-can-update: verifying the image failed: the module's flash differs from the image"},
        {"CAN_Update_Update_Start=2,CAN_Update_Connect=always", 1,
         "qhn-can-update: connecting to the CAN module on CAN1 failed: the channel could not be "
         "opened at 500 kbit/s"},
        {"CAN_Update_Check", 0,
         "CAN update stand-in: QHN_CAN_SIM_FAIL is not a list of "
         "CAN_Update_<function>=<calls>|always; no call is made to fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        setenv("QHN_CAN_SIM_FAIL", c.plan, 1);
        const ToolRun run = runTool(QHN_CAN_UPDATE_CLI_PATH, {file});
        // Cleared straight after the run, because TearDown does not clear this variable and the
        // next test's tools would inherit the plan.
        unsetenv("QHN_CAN_SIM_FAIL");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_TRUE(contains(run.err, c.line)) << run.err;
    }
}

TEST_F(CanCliProgram, InspectDescribesAnImageAndWarnsAboutACutOne) {
    // Three blocks of 1024 bytes make 3072 bytes of payload and, with the 24 bytes of the format,
    // a file of 3096.
    const std::vector<uint8_t> whole = image("ZC264_6958", 3);
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 2500);
    const std::string wholeFile = writeFile(whole);

    const ToolRun described = runTool(QHN_CAN_UPDATE_CLI_PATH, {"--inspect", wholeFile});
    EXPECT_EQ(described.exitCode, 0);
    // The full list is compared, so a warning about the whole image would fail the test too.
    EXPECT_EQ(linesOf(described.out),
              (std::vector<std::string>{
                  "Image:             " + wholeFile,
                  "Model tag:         ZC264 (CAN module of the QHN5876 and QHN6958)",
                  "Version:           ZC264_6958", "Size:              3096 bytes",
                  "Application:       3072 bytes in 3 blocks of 1024 bytes",
                  "Last block:        whole", "SHA-256:           " + sha256Of(whole)}));

    std::vector<uint8_t> damaged = whole;
    // Byte 100 lies within the payload, since the format adds only 24 bytes in all. The length
    // still agrees and the checksum is what gives the damage away.
    damaged[100] ^= 0xFF;
    std::vector<uint8_t> foreign = whole;
    foreign[0] = 'X';
    // Each row breaks one thing: the length, the checksum, the opening mark, the tag, the
    // payload's presence, or the header's size.
    const struct {
        std::vector<uint8_t> bytes;
        const char* warning;
    } cases[] = {
        {cut,
         "Warning: the header announces 3072 bytes of payload, so the file should hold 3096 "
         "bytes, not 2500: it is cut short or has bytes appended"},
        {damaged,
         "Warning: the payload's CRC-32 does not match the one stored after it: the image is "
         "damaged"},
        {foreign, "Warning: the file does not begin with QCAN: it is no CAN image"},
        {image("QH695_CAN", 1),
         "Warning: the version does not begin with ZC264, the CAN module's tag"},
        {can_sim::encodeCanImage({"ZC264_6958", {}}),
         "Warning: the payload is empty: there is no firmware to write"},
        {std::vector<uint8_t>(10, 0),
         "Warning: the file (10 bytes) is shorter than a CAN image's header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        const ToolRun run = runTool(QHN_CAN_UPDATE_CLI_PATH, {"--inspect", writeFile(c.bytes)});
        EXPECT_EQ(run.exitCode, 1);
        // The fingerprint is shown for a faulty file as well, even for one too short to have a
        // header.
        EXPECT_TRUE(contains(run.out, "SHA-256:           " + sha256Of(c.bytes) + "\n"));
        const std::vector<std::string> lines = linesOf(run.out);
        // One warning among the lines is enough, since a file can earn several.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.warning), lines.end()) << run.out;
    }
}

TEST_F(CanCliProgram, AStopSignalEndsTheUpdateAndIsRecorded) {
    // The status is 128 plus the signal's number: 2 for SIGINT gives 130, and 15 for SIGTERM gives
    // 143.
    const struct {
        int signal;
        int exitCode;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    // Slow steps, so that the signal lands in the middle of the transfer.
    setenv("QHN_CAN_SIM_STEP_MS", "40", 1);
    // Makes 64 blocks, so the write is still under way when the signal arrives.
    const std::string file = writeFile(image("ZC264_6958", 64));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        // A new record for each signal, so that the text read below comes from one run only.
        const std::string record = path("stop.jsonl");
        ToolProcess tool(QHN_CAN_UPDATE_CLI_PATH, {"--record", record, file});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The first progress bar shows that the erase is over and the write has begun. After 30
        // seconds the loop gives up, and the expectations below fail instead of the test hanging
        // here.
        while (!contains(tool.errorOutputSoFar(), "Update      [") &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        tool.signal(c.signal);
        const ToolRun run = tool.wait();

        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(toolLines(run.err),
                  std::vector<std::string>{"qhn-can-update: interrupted after the flash erase "
                                           "began: the CAN module has no complete firmware now "
                                           "and needs a new update before it can run"});
        // Holds the entire record file, not one line of it, so the searches below cover all that
        // the run recorded.
        const std::string line = readFile(record);
        EXPECT_TRUE(contains(line, "{\"step\":\"write\",\"outcome\":\"stopped\"")) << line;
        EXPECT_TRUE(contains(line, "\"result\":\"stopped\""));
        // The closing brace and newline make exit_status the last field of a finished line.
        EXPECT_TRUE(contains(line, ",\"exit_status\":" + std::to_string(c.exitCode) + "}\n"));
    }
}

TEST_F(CanCliProgram, UpdatesRunningAtOnceAppendWholeRecordLinesToOneFile) {
    constexpr int kUpdates = 8;
    const std::string record = path("fleet.jsonl");
    // Long names make long lines, so interleaved writes would show.
    std::vector<std::string> images;
    // Each image has a letter of its own, 150 times over, from a for the first to h for the
    // eighth, so a line mixed from two writers would match no image's name.
    for (int i = 0; i < kUpdates; ++i) {
        images.push_back(writeFile(image("ZC264_" + std::to_string(i), 4),
                                   std::string(150, static_cast<char>('a' + i)) + ".BIN"));
    }
    images.push_back(path("missing.BIN"));  // a failed update is recorded as well
    std::vector<std::unique_ptr<ToolProcess>> tools;
    // All the tools are started before the first is waited for, which is what lets their updates
    // overlap.
    for (const std::string& file : images) {
        tools.push_back(std::make_unique<ToolProcess>(
            QHN_CAN_UPDATE_CLI_PATH, std::vector<std::string>{"--record", record, file}));
    }
    // The record is read only after every tool has ended, or its last lines could still be absent.
    for (const auto& tool : tools) tool->wait();

    // Every update that reached the module wrote a line before and one after; the missing image
    // never reached it, so it has the second alone.
    const std::vector<std::string> lines = linesOf(readFile(record));
    // Nine images give 2 * 9 - 1 = 17 lines. A line torn in two or run into another would change
    // the count.
    ASSERT_EQ(lines.size(), 2 * images.size() - 1) << readFile(record);
    for (const std::string& file : images) {
        // The loop variable refers to the element itself, so comparing addresses picks out the
        // last image.
        const bool missing = &file == &images.back();
        for (const char* kind : {"began", "ended"}) {
            SCOPED_TRACE(file + " " + kind);
            const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return contains(l, "\"record\":\"" + std::string(kind) + "\"") &&
                       contains(l, "\"image\":\"" + file + "\"");
            });
            // The missing image fails in its load step, so finding a "began" line for it would be
            // the error here.
            if (missing && std::string(kind) == "began") {
                EXPECT_EQ(found, lines.end());
                continue;
            }
            ASSERT_NE(found, lines.end());
            // The time is the first field, so finding it at position 0 shows that nothing of
            // another line stands before it.
            EXPECT_EQ(found->rfind("{\"time\":\"", 0), 0u);
            EXPECT_TRUE(contains(*found, "\"tool\":\"qhn-can-update\",\"tool_version\":\""));
            EXPECT_TRUE(contains(*found, "\"model\":\"QHN6958\",\"channel\":\"CAN1\","));
            if (std::string(kind) == "began") continue;
            EXPECT_TRUE(
                contains(*found, missing ? "\"result\":\"failed\"" : "\"result\":\"updated\""));
            // Matched at the very end of the line, which shows that the line is whole and has
            // nothing appended.
            const std::string end = missing ? ",\"exit_status\":1}" : ",\"exit_status\":0}";
            EXPECT_EQ(found->substr(found->size() - end.size()), end);
        }
    }
}

TEST_F(CanCliProgram, ARecordFileThatCannotBeWrittenStopsTheUpdateBeforeTheModule) {
    // path() creates nothing, so the folder is absent and the record cannot be opened.
    const ToolRun run = runTool(
        QHN_CAN_UPDATE_CLI_PATH,
        {"--record", path("no-such-folder") + "/r.jsonl", writeFile(image("ZC264_6958", 1))});
    // A status of its own, apart from 1 for a failed update and 2 for wrong usage.
    EXPECT_EQ(run.exitCode, 4);
    ASSERT_EQ(toolLines(run.err).size(), 1u);
    EXPECT_TRUE(contains(toolLines(run.err)[0], "r.jsonl cannot be appended to: "));
    // runCanUpdate prints the library's version before anything else, so the absence of that line
    // shows that it was never entered.
    EXPECT_FALSE(contains(run.err, "CAN update library")) << "nothing began";
}

}  // namespace
}  // namespace qhn::cli
