// qhn-mcu-update run as a program against the bootloader simulator on a pseudo-terminal: exit
// statuses, the one line that says what failed, the model check, the trace, signals and closed
// standard descriptors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "checksums/sha256.h"
#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_bootloader_sim/fault_rule.h"
#include "mcu_bootloader_sim/firmware_image.h"
#include "mcu_protocol/crc8.h"
#include "mcu_protocol/frame_codec.h"
#include "tool_process.h"

namespace qhn::cli::test {
namespace {

namespace faults = mcu_sim::faults;

// Gives 16 blocks of 1024 bytes, enough for the faults that are set to strike after the first few
// blocks.
constexpr uint32_t kAppKib = 16;
constexpr size_t kApplicationOffset = 0x10000;
// The exit statuses are written out as numbers, so a change to the tool's own constants shows up
// as a failed test.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNotRecorded = 4;

// Splits at newlines and keeps empty lines. Text after the last newline is dropped, so "a\nb"
// gives just "a" and an unfinished line is never matched.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The lines the tool writes about itself ("qhn-mcu-update: ..."), which a failure has one of.
std::vector<std::string> toolLines(const std::string& err) {
    std::vector<std::string> found;
    for (const std::string& line : linesOf(err)) {
        // rfind with position 0 can match at the start of the line alone, so this is a prefix
        // test.
        if (line.rfind("qhn-mcu-update: ", 0) == 0) found.push_back(line);
    }
    return found;
}

// A progress line of the stage at 100 % with a speed beside the bar: "Update [###] 100%  87.3
// KiB/s".
bool hasFullBarWithSpeed(const std::string& err, const std::string& stage) {
    for (const std::string& line : linesOf(err)) {
        const size_t full = line.find("] 100% ");
        const size_t speed = line.rfind(" KiB/s");
        // The npos tests come before the arithmetic that uses the positions. " KiB/s" has 6
        // characters and has to end the line; "] 100% " has 7, so strtod starts right behind it,
        // skips the padding and reads the speed.
        if (line.rfind(stage, 0) == 0 && full != std::string::npos && speed != std::string::npos &&
            speed + 6 == line.size() && std::strtod(line.c_str() + full + 7, nullptr) > 0) {
            return true;
        }
    }
    return false;
}

size_t countOf(const std::vector<mcu_sim::LoggedRequest>& requests, mcu::Command command) {
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(),
                                             [&](const auto& r) { return r.command == command; }));
}

// googletest builds a new fixture, and with it a new simulator, for each test. Within one test the
// simulator is shared by all runs of the tool, so its request log, byte count and faults carry
// over from case to case; tests with several runs compare against earlier counts or clear the
// faults.
class CliOverPty : public testing::Test {
  protected:
    void SetUp() override {
        // Already in update mode: no 5 s settling pause after the mode switch.
        simulator.setMode(1);
    }
    // Runs after a failed ASSERT too, so the images do not pile up in the temporary directory.
    void TearDown() override {
        for (const std::string& path : images_) std::remove(path.c_str());
    }

    // The process id separates test processes that run at once, and the number of images so far
    // separates those of one test. TearDown removes what is listed in images_.
    std::string writeImage(const std::vector<uint8_t>& bytes) {
        const std::string path = testing::TempDir() + "qhn_cli_image_" + std::to_string(getpid()) +
                                 "_" + std::to_string(images_.size()) + ".BIN";
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // written before the tool is started on it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        images_.push_back(path);
        return path;
    }

    // Puts the simulator's port in front of the given arguments. A test that names a port of its
    // own, or none, calls runTool directly instead.
    std::vector<std::string> withPort(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--port", simulator.slavePath()});
        return args;
    }

    ToolRun update(std::vector<std::string> args, const std::vector<int>& closed = {}) {
        return runTool(QHN_MCU_UPDATE_CLI_PATH, withPort(std::move(args)), closed);
    }

    // Compares from the application offset on, so the 64 KiB before it may differ. The image must
    // reach that offset and be no longer than the flash, since std::equal reads as many flash
    // bytes as the image has left.
    bool flashHoldsApplication(const std::vector<uint8_t>& image) const {
        const std::vector<uint8_t> flash = simulator.flash();
        return std::equal(image.begin() + kApplicationOffset, image.end(),
                          flash.begin() + kApplicationOffset);
    }

    mcu_sim::McuBootloaderSimulator simulator;

  private:
    std::vector<std::string> images_;
};

// Looks at the result from both sides: the exit status and output of the tool, and the flash and
// reboot count of the simulator. A successful run may print no line with the tool's own prefix,
// which is kept for failures.
TEST_F(CliOverPty, UpdatesAndChecksTheFlashShowingTheSpeedAndExitsZero) {
    const std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", kAppKib);
    const ToolRun run = update({"--check", writeImage(image)});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(flashHoldsApplication(image));
    EXPECT_EQ(simulator.rebootCount(), 1u);
    EXPECT_TRUE(toolLines(run.err).empty()) << run.err;
    EXPECT_TRUE(hasFullBarWithSpeed(run.err, "Update ")) << run.err;
    EXPECT_TRUE(hasFullBarWithSpeed(run.err, "Check ")) << run.err;
    EXPECT_EQ(run.out, "");  // no trace without --trace
}

// Each case names one model and gives it the image of the other, so both directions of the check
// are covered. The version in the message is the image's tag followed by 103.
TEST_F(CliOverPty, RefusesAnImageOfTheOtherModelBeforeTouchingTheMcu) {
    const struct {
        const char* model;
        const char* imageTag;
        const char* expectedTag;
    } cases[] = {{"QHN6958", "QH587", "QH695"}, {"QHN5876", "QH695", "QH587"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const ToolRun run =
            update({"--model", c.model, writeImage(mcu_sim::makeMcuImage(c.imageTag, 1))});
        EXPECT_EQ(run.exitCode, kExitFailed);
        EXPECT_EQ(toolLines(run.err),
                  std::vector<std::string>{"qhn-mcu-update: the image is not for this model: its "
                                           "version is \"" +
                                           std::string(c.imageTag) +
                                           "103\", expected one "
                                           "starting with " +
                                           c.expectedTag});
    }
    // Checked after the loop, so it holds for both cases: not even a query was sent.
    EXPECT_TRUE(simulator.requests().empty());
}

// Makes one step fail per case, in the order in which the update reaches them. The expected line
// is the general text of the call, the reason of the status if there is one, and the number; the
// reboot has no reason of its own, so its line goes straight to "(status 0)".
TEST_F(CliOverPty, AFailedStepExitsOneWithOneLineNamingIt) {
    const struct {
        mcu_sim::FaultRule fault;
        const char* line;
    } cases[] = {
        {faults::replyStatus(mcu::Command::kFlashErase, 0),
         "entering update mode and erasing the flash failed: the flash erase failed (status -22)"},
        {faults::replyStatus(mcu::Command::kFlashWrite, 0).after(3),
         "writing the image failed: the MCU did not accept a block (status -23)"},
        {faults::corruptReadBack(100).after(2),
         "checking the image failed: a block read back differs from the image (status -23)"},
        {faults::replyStatus(mcu::Command::kFinish, 0),
         "finishing the update failed: the MCU refused the finish command (status -1)"},
        {faults::replyStatus(mcu::Command::kReboot, 0),
         "the MCU did not accept the reboot command (status 0)"},
    };
    const std::string image = writeImage(mcu_sim::makeMcuImage("QH695", kAppKib));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The simulator outlives each case. A fault left over from an earlier step would stop the
        // next run before it reached the step under test.
        simulator.clearFaults();
        simulator.addFault(c.fault);
        // Without --check the read-back fault would never be met and that case would end in
        // success.
        const ToolRun run = update({"--check", image});
        EXPECT_EQ(run.exitCode, kExitFailed);
        EXPECT_EQ(toolLines(run.err),
                  std::vector<std::string>{"qhn-mcu-update: " + std::string(c.line)});
    }
}

TEST_F(CliOverPty, AMissingOrBusyPortHasItsOwnReason) {
    const std::string image = writeImage(mcu_sim::makeMcuImage("QH695", 1));
    // Uses runTool because update would put the simulator's port in front as well.
    const ToolRun missing = runTool(QHN_MCU_UPDATE_CLI_PATH, {"--port", "/nonexistent/tty", image});
    EXPECT_EQ(missing.exitCode, kExitFailed);
    EXPECT_EQ(toolLines(missing.err),
              std::vector<std::string>{"qhn-mcu-update: connecting to the MCU failed: the serial "
                                       "port is missing or could not be opened or configured "
                                       "(status -1)"});

    // Another program holds the port for exclusive use (a lock, as root passes TIOCEXCL).
    const int holder = open(simulator.slavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    // Exclusive mode makes further opens fail with EBUSY, except for root. The lock taken next
    // covers a test run as root.
    ASSERT_EQ(ioctl(holder, TIOCEXCL), 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    const ToolRun busy = update({image});
    // Exclusive mode belongs to the terminal and not to this descriptor, so it is lifted before
    // the close. Closing the descriptor then releases the lock.
    ioctl(holder, TIOCNXCL);
    close(holder);
    EXPECT_EQ(busy.exitCode, kExitFailed);
    EXPECT_EQ(toolLines(busy.err),
              std::vector<std::string>{"qhn-mcu-update: connecting to the MCU failed: the serial "
                                       "port is in use by another program; close it and try "
                                       "again (status -6)"});
}

TEST_F(CliOverPty, AnImageThatCannotBeUsedIsRefusedBeforeThePortIsOpened) {
    const std::string kUnreadable =
        "qhn-mcu-update: loading the image failed: the image file could not be read whole (a "
        "read failed or would have waited, or the file holds other than the size it reports) "
        "(status -7)";
    // The port named does not exist: a tool that opened it first would fail on it instead.
    const struct {
        std::string image;
        // Holds more than one line where the outcome depends on the rights of the user running the
        // test: /proc/kmsg may fail at the open or at the read.
        std::vector<std::string> acceptedLines;
    } cases[] = {
        // A regular file by its type that waits for kernel messages when read (opened only by
        // root).
        {"/proc/kmsg",
         {kUnreadable,
          "qhn-mcu-update: loading the image failed: the image file "
          "could not be opened (status 0)"}},
        // Reports no size but holds text.
        {"/proc/self/status", {kUnreadable}},
        {writeImage(mcu_sim::makeMcuImage("QH587", 1)),
         {"qhn-mcu-update: the image is not for this model: its version is \"QH587103\", "
          "expected one starting with QH695"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        // No --model is given, so the QH587 case is held against the default model, and the
        // expected line shows that its tag is QH695.
        const ToolRun run =
            runTool(QHN_MCU_UPDATE_CLI_PATH, {"--port", "/nonexistent/tty", c.image});
        EXPECT_EQ(run.exitCode, kExitFailed);
        const std::vector<std::string> lines = toolLines(run.err);
        // An ASSERT, because lines[0] is read next and must exist.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(std::find(c.acceptedLines.begin(), c.acceptedLines.end(), lines[0]),
                  c.acceptedLines.end())
            << lines[0];
    }
}

// makeMcuImage counts the application alone, and the 64 KiB before it come on top: 600 * 1024 +
// 65536 = 679936 bytes, against 512 * 1024 = 524288 bytes of flash.
TEST_F(CliOverPty, AnImageLargerThanTheFlashIsRefusedBeforeTheErase) {
    // 664 KiB against the 512 KiB flash of both models (the simulator's).
    const struct {
        const char* model;
        const char* tag;
    } cases[] = {{"QHN6958", "QH695"}, {"QHN5876", "QH587"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const ToolRun run =
            update({"--model", c.model, writeImage(mcu_sim::makeMcuImage(c.tag, 600))});
        EXPECT_EQ(run.exitCode, kExitFailed);
        EXPECT_EQ(toolLines(run.err),
                  std::vector<std::string>{"qhn-mcu-update: the image (679936 bytes) is larger "
                                           "than the MCU's flash (524288 bytes)"});
    }
    EXPECT_TRUE(simulator.requests().empty()) << "the MCU was never touched";
}

TEST_F(CliOverPty, WrongUsageExitsTwo) {
    // In order: no arguments, an unknown model, an unknown option, two images, and an option
    // without its value.
    const std::vector<std::string> cases[] = {
        {}, {"--model", "QHN1234", "a.BIN"}, {"--bogus", "a.BIN"}, {"a.BIN", "b.BIN"}, {"--port"}};
    for (const auto& args : cases) {
        // Runs without the simulator's port, so the last case really ends in a --port that lacks
        // its value.
        const ToolRun run = runTool(QHN_MCU_UPDATE_CLI_PATH, args);
        EXPECT_EQ(run.exitCode, kExitUsage) << testing::PrintToString(args);
    }
    // The name holds an escape sequence and a bell. The message has to show them as the visible
    // text \x1b and \x07, so that they cannot act on the terminal.
    const ToolRun run = runTool(QHN_MCU_UPDATE_CLI_PATH, {"--model", "\x1b[2J\x07QHN", "a.BIN"});
    EXPECT_EQ(run.exitCode, kExitUsage);
    EXPECT_EQ(toolLines(run.err),
              std::vector<std::string>{"qhn-mcu-update: unknown model \\x1b[2J\\x07QHN"});
    // Which of two values a script meant is anyone's guess.
    const ToolRun twice =
        runTool(QHN_MCU_UPDATE_CLI_PATH, {"--model", "QHN6958", "--model", "QHN5876", "a.BIN"});
    EXPECT_EQ(twice.exitCode, kExitUsage);
    EXPECT_EQ(toolLines(twice.err),
              std::vector<std::string>{"qhn-mcu-update: --model is given twice"});
}

// Spoils the answer to the mode query, the first exchange of the update. The trace must still show
// the frame's CRC, while the update treats the answer as if none had come and fails with the
// query's own reason.
TEST_F(CliOverPty, TraceShowsTheCrcLineOfAFrameWithABadCrc) {
    // The mode query's answer: target, class, command and mode 1, followed by a wrong CRC.
    const std::vector<uint8_t> body = {mcu::kTarget, mcu::kQueryClass, 0x01, 0x01};
    // The CRC is taken over the four body bytes, so the test knows the right value without reading
    // it from the trace.
    const uint8_t crc = mcu::crc8(body.data(), body.size());
    simulator.addFault(faults::badCrc(mcu::Command::kUpdateModeQuery));
    const ToolRun run = update({"--trace", writeImage(mcu_sim::makeMcuImage("QH695", 1))});

    char expected[32];
    // The right CRC comes first and the other byte in brackets. That byte is 0, or 1 where the
    // right CRC is itself 0, so the two always differ. %02x keeps both at two digits.
    std::snprintf(expected, sizeof expected, " CRC:%02x(%02x)", crc, crc == 0x00 ? 0x01 : 0x00);
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
    // A frame with a bad CRC must not be traced as decoded.
    EXPECT_EQ(run.out.find("Decoding=>"), std::string::npos);
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(toolLines(run.err),
              std::vector<std::string>{"qhn-mcu-update: entering update mode and erasing the "
                                       "flash failed: the MCU did not answer the update-mode "
                                       "query (status -1)"});
}

// Covers two ways in which the version reaches the terminal. The first image has a valid tag and a
// control sequence behind it, shown in the version line. The second has a tag made of control
// characters, 5 bytes long like a real one, so it appears in the refusal message.
TEST_F(CliOverPty, ControlCharactersOfTheImageVersionAreNotSentToTheTerminal) {
    const struct {
        const char* tag;
        const char* suffix;
        const char* shown;
    } cases[] = {
        {"QH695", "\x1b[H", "Image version QH695\\x1b[H"},
        {"\x1b[2J\x07", "\r\x08X", "its version is \"\\x1b[2J\\x07\\x0d\\x08X\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const ToolRun run = update({writeImage(mcu_sim::makeMcuImage(c.tag, 1, c.suffix))});
        EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
        // Searches the whole error output, so a raw escape, bell or backspace is caught in other
        // lines as well.
        EXPECT_EQ(run.err.find_first_of("\x1b\x07\x08"), std::string::npos);
    }
}

// Stops the tool in the middle of writing and checks what the user is told, what the MCU received
// and that the port can be opened again. The exit statuses are 128 plus the signal number: 128 + 2
// = 130 for SIGINT and 128 + 15 = 143 for SIGTERM.
TEST_F(CliOverPty, AStopSignalAfterTheEraseSaysTheMcuNeedsANewUpdateAndReleasesThePort) {
    const struct {
        int signal;
        int exitCode;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    // 256 KiB make 256 blocks, so many writes are still to come when the signal is sent.
    const std::string image = writeImage(mcu_sim::makeMcuImage("QH695", 256));
    // Slow writes, so the signal lands in the middle of the block loop.
    simulator.addFault(faults::lateReply(mcu::Command::kFlashWrite, 20));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        // The request log keeps growing over both cases, so the wait below counts from its present
        // size.
        const size_t before = simulator.requests().size();
        // Started as a ToolProcess, because the test has to act while the tool is still running;
        // wait then collects its output and status.
        ToolProcess tool(QHN_MCU_UPDATE_CLI_PATH, withPort({image}));
        // Mode query, information, text, guard word, erase and three block writes.
        ASSERT_TRUE(simulator.waitForRequests(before + 8, std::chrono::seconds(30)));
        tool.signal(c.signal);
        const ToolRun run = tool.wait();

        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(toolLines(run.err),
                  std::vector<std::string>{"qhn-mcu-update: interrupted after the flash erase "
                                           "began: the MCU has no complete firmware now and "
                                           "needs a new update before it can run"});
        const auto requests = simulator.requests();
        // The log holds the writes of both cases by the second pass, hence the bound of two whole
        // images, 2 * 256 = 512 blocks.
        EXPECT_LT(countOf(requests, mcu::Command::kFlashWrite), 2u * 256u);
        // A finish command would tell the MCU that the update was complete, so an interrupted run
        // must not send one.
        EXPECT_EQ(countOf(requests, mcu::Command::kFinish), 0u);
        // The port is free again: another program can open it.
        const int reopened = open(simulator.slavePath().c_str(), O_RDWR | O_NOCTTY);
        EXPECT_GE(reopened, 0);
        // Closed in each pass, so that the next case does not find the port held by the test
        // itself.
        if (reopened >= 0) close(reopened);
    }
}

// A port opened while descriptor 1 or 2 is closed could receive that number, and the tool's own
// output would then go to the MCU. --trace makes sure there is output on standard output, and the
// progress goes to standard error. The test compares the bytes the simulator received with the
// bytes that the logged requests account for.
TEST_F(CliOverPty, WithAStandardDescriptorClosedNothingButFramesReachesTheMcu) {
    const std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", kAppKib);
    const std::string path = writeImage(image);
    for (const int closed : {STDOUT_FILENO, STDERR_FILENO}) {
        SCOPED_TRACE(closed);
        // Both totals run on from one pass to the next, so each pass measures its own increase.
        const uint64_t receivedBefore = simulator.bytesReceived();
        const size_t requestsBefore = simulator.requests().size();
        const ToolRun run = update({"--trace", path}, {closed});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(flashHoldsApplication(image));

        uint64_t frameBytes = 0;
        const auto requests = simulator.requests();
        for (size_t i = requestsBefore; i < requests.size(); ++i) {
            const auto& r = requests[i];
            // Encodes each logged request again to learn how long its frame was on the line.
            frameBytes += mcu::encodeRequest(r.command.frameClass, r.command.command,
                                             r.payload.data(), r.payload.size())
                              .size();
        }
        // Has to be exact: a single byte of stray text would make the received count larger than
        // the sum of the frames.
        EXPECT_EQ(simulator.bytesReceived() - receivedBefore, frameBytes);
    }
}

// Hashes the whole image, including the part before the application area, as the tool's
// fingerprint does.
std::string sha256Of(const std::vector<uint8_t>& bytes) {
    checksums::Sha256 sha;
    sha.update(bytes.data(), bytes.size());
    return checksums::toHex(sha.finish());
}

// A file that cannot be opened gives an empty text, so a missing record shows up as a wrong number
// of lines.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fingerprint that does not match has to stop the update before the first request, and one that
// matches has to let it through, whichever case its letters are in.
TEST_F(CliOverPty, ShowsTheFingerprintAndRefusesAnotherBeforeTheMcuIsTouched) {
    const std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", kAppKib);
    const std::string path = writeImage(image);
    const std::string sha256 = sha256Of(image);

    // 64 hex digits have the form of a SHA-256, so the run gets as far as the comparison and ends
    // with 1, not with the usage status 2.
    const ToolRun refused = update({"--expect-sha256", std::string(64, '0'), path});
    EXPECT_EQ(refused.exitCode, kExitFailed);
    EXPECT_EQ(toolLines(refused.err),
              std::vector<std::string>{"qhn-mcu-update: the image's SHA-256 is " + sha256 +
                                       ", not the expected " + std::string(64, '0') +
                                       "; nothing was written"});
    EXPECT_TRUE(simulator.requests().empty()) << "the MCU was never touched";

    std::string upper = sha256;
    // toupper is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const ToolRun run = update({"--expect-sha256", upper, path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.err);
    // An ASSERT, because the lines at index 1 and 2 are read next. Their places are part of the
    // check: the version comes before the fingerprint.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Image version QH695103");
    EXPECT_EQ(lines[2], "Image SHA-256 " + sha256);
    EXPECT_TRUE(flashHoldsApplication(image));
}

TEST_F(CliOverPty, ACutImageWarnsWhenInspectedAndIsNotWritten) {
    // An image cut to 100,000 bytes: the model tag is there, the last block is partial.
    std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", 64);
    // 100000 - 65536 leaves 34464 bytes of application, which is 33 * 1024 + 672. That gives the
    // 34 blocks and the partial last one of 672 bytes expected below.
    image.resize(100000);
    const std::string path = writeImage(image);

    const ToolRun inspected = runTool(QHN_MCU_UPDATE_CLI_PATH, {"--inspect", path});
    // A warning makes --inspect end with 1 although it printed the full description, so a script
    // can rely on the status alone.
    EXPECT_EQ(inspected.exitCode, kExitFailed);
    EXPECT_EQ(linesOf(inspected.out),
              (std::vector<std::string>{
                  "Image:             " + path, "Model tag:         QH695 (QHN6958)",
                  "Version:           QH695103", "Size:              100000 bytes",
                  "Application:       34464 bytes in 34 blocks of 1024 bytes",
                  "Last block:        partial (672 of 1024 bytes)",
                  "SHA-256:           " + sha256Of(image),
                  "Warning: the application area (34464 bytes) is not a whole number of "
                  "1024-byte blocks, which a complete image never has: the file looks cut "
                  "short"}));

    const ToolRun run = update({path});
    EXPECT_EQ(run.exitCode, kExitFailed);
    EXPECT_EQ(toolLines(run.err),
              std::vector<std::string>{"qhn-mcu-update: the application area (34464 bytes) is "
                                       "not a whole number of 1024-byte blocks, which a "
                                       "complete image never has: the file looks cut short; "
                                       "nothing was written"});
    EXPECT_TRUE(simulator.requests().empty()) << "the MCU was never touched";
}

// What cannot be an image is refused at once, by the update and by --inspect: a reader that
// opened or read these as a plain file would wait for good.
TEST_F(CliOverPty, AnImageThatIsNoRegularFileIsRefusedWithoutWaiting) {
    const std::string fifo = testing::TempDir() + "qhn_cli_fifo_" + std::to_string(getpid());
    // Nothing ever writes to this pipe, so a plain blocking open for reading would not return.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* update;
        const char* inspect;
    } cases[] = {
        {fifo, "loading the image failed: the image path does not name a regular file (status -5)",
         "not a regular file"},
        {"/proc/self/status",
         "loading the image failed: the image file could not be read whole (a read failed or "
         "would have waited, or the file holds other than the size it reports) (status -7)",
         "it cannot be read whole (a read failed or would have waited, or it holds other than "
         "the size it reports)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ToolRun updated = update({c.path});
        EXPECT_EQ(updated.exitCode, kExitFailed);
        EXPECT_EQ(toolLines(updated.err),
                  std::vector<std::string>{"qhn-mcu-update: " + std::string(c.update)});
        const ToolRun inspected = runTool(QHN_MCU_UPDATE_CLI_PATH, {"--inspect", c.path});
        EXPECT_EQ(inspected.exitCode, kExitFailed);
        EXPECT_EQ(toolLines(inspected.err),
                  std::vector<std::string>{"qhn-mcu-update: the image " + c.path +
                                           " cannot be inspected: " + c.inspect});
    }
    EXPECT_TRUE(simulator.requests().empty()) << "the MCU was never touched";
    // The pipe was not made by writeImage, so TearDown does not know of it.
    unlink(fifo.c_str());
}

// --inspect holds the image against what the update would ask of it, and speaks JSON to a script.
TEST_F(CliOverPty, InspectHoldsTheImageAgainstModelAndFingerprintAndSpeaksJson) {
    const std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", 1);
    const std::string path = writeImage(image);
    const std::string other(64, 'a');
    // Needs no port, since --inspect works on the file alone. The other options stand behind the
    // path here, so their order must not matter.
    const ToolRun held = runTool(QHN_MCU_UPDATE_CLI_PATH, {"--inspect", path, "--model", "QHN5876",
                                                           "--expect-sha256", other});
    EXPECT_EQ(held.exitCode, kExitFailed);
    const std::vector<std::string> lines = linesOf(held.out);
    ASSERT_GE(lines.size(), 2u);
    // The two warnings come last in the output, the model's before the fingerprint's.
    EXPECT_EQ(lines[lines.size() - 2],
              "Warning: the image is for the QHN6958, not for the QHN5876 that --model names");
    EXPECT_EQ(lines.back(),
              "Warning: the image's SHA-256 is " + sha256Of(image) + ", not the expected " + other);

    const ToolRun json = runTool(QHN_MCU_UPDATE_CLI_PATH, {"--inspect", path, "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // Compares the whole output, so the order of the keys and the single newline at the end are
    // fixed too. The size is 65536 + 1024 = 66560 bytes, one block of application.
    EXPECT_EQ(json.out, "{\"image\":\"" + path +
                            "\",\"model_tag\":\"QH695\",\"model\":\"QHN6958\",\"version\":"
                            "\"QH695103\",\"size\":66560,\"application_bytes\":1024,\"blocks\":1,"
                            "\"last_block_whole\":true,\"sha256\":\"" +
                            sha256Of(image) + "\",\"warnings\":[]}\n");
    // Exits 2 even though the image itself could be written.
    EXPECT_EQ(update({"--json", path}).exitCode, kExitUsage) << "--json is for --inspect";
}

// A whole image of a known model ends with 0. A tag that no model has, and a file of 0x8000 =
// 32768 bytes that stops short of offset 0x10000, each give a warning and end with 1.
TEST_F(CliOverPty, InspectTellsTheModelOfAWholeImageAndWarnsAboutAForeignOne) {
    const struct {
        std::vector<uint8_t> image;
        int exitCode;
        const char* line;
    } cases[] = {
        {mcu_sim::makeMcuImage("QH587", 2), 0, "Model tag:         QH587 (QHN5876)"},
        {mcu_sim::makeMcuImage("ZC264", 2), kExitFailed,
         "Warning: the version names no model: an MCU image's begins with QH695 (QHN6958) or "
         "QH587 (QHN5876)"},
        {std::vector<uint8_t>(0x8000, 0xFF), kExitFailed,
         "Warning: the file (32768 bytes) ends before the application area at offset 0x10000: "
         "it is no MCU image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ToolRun run = runTool(QHN_MCU_UPDATE_CLI_PATH, {"--inspect", writeImage(c.image)});
        EXPECT_EQ(run.exitCode, c.exitCode);
        const std::vector<std::string> lines = linesOf(run.out);
        // Looks for the complete line anywhere in the output, so other lines may come before or
        // after it.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << run.out;
    }
}

// Each update that reaches the MCU leaves a line before it touches it and one when it ends,
// whatever its end; a record that cannot be written is never a success.
TEST_F(CliOverPty, RecordsEachUpdateAsABeganAndAnEndedJsonLineWhateverItsEnd) {
    const std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", kAppKib);
    const std::string path = writeImage(image);
    const std::string record = testing::TempDir() + "qhn_cli_record_" + std::to_string(getpid());
    // The tool appends to the record, so a file left by an earlier run would spoil the count of
    // lines.
    std::remove(record.c_str());

    EXPECT_EQ(update({"--check", "--record", record, path}).exitCode, 0);
    // The second update gets as far as the finish command and fails there, so its record has to
    // show an erase that began and a step that failed.
    simulator.addFault(faults::noReply(mcu::Command::kFinish));
    EXPECT_EQ(update({"--record", record, path}).exitCode, kExitFailed);

    const std::vector<std::string> lines = linesOf(readText(record));
    std::remove(record.c_str());
    // Two updates with two lines each. An ASSERT, because lines up to index 3 are read below.
    ASSERT_EQ(lines.size(), 4u);
    // These fields have to stand in both lines of an update, in this order, so that either line
    // alone tells which image went to which port.
    const std::string identity =
        "\"tool\":\"qhn-mcu-update\",\"tool_version\":\"1.0.0.1\",\"model\":\"QHN6958\","
        "\"port\":\"COM5 (" +
        simulator.slavePath() + ")\",\"port_path\":\"" + simulator.slavePath() + "\",\"image\":\"" +
        path + "\",\"image_version\":\"QH695103\",\"image_sha256\":\"" + sha256Of(image) + "\"";
    // Index 0 and 2 are the lines written at the start of the two updates; the line after each is
    // the one written at its end.
    for (const size_t began : {0u, 2u}) {
        EXPECT_EQ(lines[began].rfind("{\"time\":\"", 0), 0u);
        EXPECT_NE(lines[began].find("\",\"record\":\"began\"," + identity + "}"), std::string::npos)
            << lines[began];
        // The first 34 characters are the 9 of {"time":" and the next 25, which hold the time. The
        // ended line repeats the time of its began line, which ties the two together, and gives
        // its own in end_time.
        EXPECT_EQ(lines[began].substr(0, 34), lines[began + 1].substr(0, 34)) << "the same update";
        EXPECT_NE(lines[began + 1].find("\"record\":\"ended\",\"end_time\":\""), std::string::npos);
        EXPECT_NE(lines[began + 1].find(identity + ",\"steps\":["), std::string::npos)
            << lines[began + 1];
        EXPECT_NE(lines[began + 1].find("],\"erase_began\":true,"), std::string::npos);
    }
    // The first update ran with --check and succeeded, so all seven steps have to be listed as ok.
    for (const char* step : {"load", "connect", "erase", "write", "check", "finish", "reboot"}) {
        EXPECT_NE(lines[1].find("{\"step\":\"" + std::string(step) + "\",\"outcome\":\"ok\""),
                  std::string::npos)
            << step;
    }
    EXPECT_NE(lines[1].find("\"result\":\"updated\",\"reason\":\"\",\"exit_status\":0}"),
              std::string::npos);
    // The failed step is recorded under its own name, and the result below carries the reason text
    // the user saw.
    EXPECT_NE(lines[3].find("{\"step\":\"finish\",\"outcome\":\"failed\""), std::string::npos);
    EXPECT_EQ(lines[3].find("\"check\""), std::string::npos) << "no check asked for";
    EXPECT_NE(lines[3].find("\"result\":\"failed\",\"reason\":\"finishing the update failed"),
              std::string::npos)
        << lines[3];
    // The record holds the same status that the process returned.
    EXPECT_NE(lines[3].find(",\"exit_status\":1}"), std::string::npos);
}

TEST_F(CliOverPty, ARecordThatCannotBeWrittenIsNeverASuccess) {
    const std::string path = writeImage(mcu_sim::makeMcuImage("QH695", kAppKib));
    // Every write to /dev/full fails for want of room: the line before the device is touched
    // cannot be written, so the MCU is never touched.
    const ToolRun full = update({"--record", "/dev/full", path});
    // Has a status of its own, so a script can tell an update that was not recorded from one that
    // failed on the device.
    EXPECT_EQ(full.exitCode, kExitNotRecorded);
    EXPECT_EQ(toolLines(full.err),
              std::vector<std::string>{"qhn-mcu-update: the service record /dev/full cannot be "
                                       "appended to: No space left on device; the device was not "
                                       "touched"});
    // The began line is written before the port is used, so a record that cannot take it stops the
    // run while the old firmware is still whole.
    EXPECT_TRUE(simulator.requests().empty()) << "the MCU was never touched";

    const ToolRun empty = update({"--record", "", path});
    EXPECT_EQ(empty.exitCode, kExitUsage);
    EXPECT_EQ(toolLines(empty.err),
              std::vector<std::string>{"qhn-mcu-update: --record takes a file name"});
}

}  // namespace
}  // namespace qhn::cli::test
