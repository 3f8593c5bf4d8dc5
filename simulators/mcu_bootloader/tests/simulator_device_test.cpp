/*
 * Exercises the simulated bootloader from outside: requests travel over a pseudo-terminal to the
 * simulator, and results are judged both by the replies and by the simulator's own view of flash,
 * mode, seal and request log. The fixture tests keep one simulator for a whole session, while the
 * table-driven ones build a fresh simulator per case so that no state leaks between cases.
 * Throughout, update mode comes first, then the guard word, then the erase, as each is a condition
 * for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_protocol/frame_codec.h"
#include "pty_client.h"

namespace qhn::mcu_sim {
namespace {

using mcu::Command;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

const std::vector<uint8_t> kGuard = bytesOf(buildGuardWord());
const std::vector<uint8_t> kPattern = bytesOf(buildFinishPattern());
constexpr uint32_t kAppAddress = 0x08010000;
constexpr uint32_t kSmallFlash = 128 * 1024;

// Data that covers every byte value, the framing bytes included.
std::vector<uint8_t> block(size_t size) {
    std::vector<uint8_t> data(size);
    // The step 13 is odd, so 256 consecutive indexes give 256 different bytes: F0, FD, 0A, 17 and
    // so on, wrapping at 256. A block of 1024 runs through all values four times; one shorter than
    // 256 does not cover them all.
    for (size_t i = 0; i < size; ++i) data[i] = uint8_t(0xF0 + i * 13);
    return data;
}

class SimulatorTest : public testing::Test {
  protected:
    // gtest builds the fixture without arguments, so TEST_F tests run with the default options.
    explicit SimulatorTest(SimulatorOptions options = {})
        : sim_(options), line_(sim_.slavePath()) {}

    uint8_t status(Command command, const std::vector<uint8_t>& payload = {}) {
        const std::vector<uint8_t> reply = line_.exchange(command, payload);
        EXPECT_EQ(reply.size(), 1u) << mcu::commandName(command);
        // 0xEE stands for a missing status. It is neither 0 nor 1, so a caller expecting either of
        // them fails too instead of reading past an empty vector.
        return reply.empty() ? 0xEE : reply[0];
    }

    void openUpdateSession() {
        // The order is fixed: the guard word is refused outside update mode, and the erase without
        // an accepted guard word. A failing ASSERT leaves only this helper, so the calling test
        // still runs on, with the failure recorded.
        ASSERT_EQ(status(Command::kEnterUpdateMode), 1);
        ASSERT_EQ(status(Command::kGuardWord, kGuard), 1);
        ASSERT_EQ(status(Command::kFlashErase), 1);
    }

    // Declared before line_ because members are built in this order: the terminal has to exist
    // before its path is opened. Destruction runs the other way, so the client closes first.
    McuBootloaderSimulator sim_;
    PtyClient line_;
};

TEST_F(SimulatorTest, EraseWriteAndReadBackThroughTheLine) {
    EXPECT_EQ(sim_.flash().size(), kDefaultFlashSize);
    openUpdateSession();
    const std::vector<uint8_t> flash = sim_.flash();
    EXPECT_TRUE(std::all_of(flash.begin(), flash.end(), [](uint8_t b) { return b == 0xFF; }));

    const std::vector<uint8_t> data = block(1024);
    ASSERT_EQ(status(Command::kFlashWrite, addressed(kAppAddress, 1024, data)), 1);
    // The earlier vector was filled before the write, so flash is fetched again. Flash offsets
    // count from kFlashBase, which puts kAppAddress at 0x10000.
    const std::vector<uint8_t> stored = sim_.flash();
    EXPECT_TRUE(std::equal(data.begin(), data.end(), stored.begin() + 0x10000));

    const std::vector<uint8_t> read =
        line_.exchange(Command::kFlashRead, addressed(kAppAddress, 1024));
    // A successful read answers with a four-byte word of zeros, then the data.
    ASSERT_EQ(read.size(), 4u + 1024u);
    EXPECT_EQ(std::vector<uint8_t>(read.begin(), read.begin() + 4),
              (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(read.begin() + 4, read.end()), data);

    // The read starts 512 bytes before the end, so its first half lies in flash and its second
    // half does not. Even so no part of the data is returned.
    const uint32_t pastEnd = kFlashBase + kDefaultFlashSize - 512;
    EXPECT_EQ(line_.exchange(Command::kFlashRead, addressed(pastEnd, 1024)),
              (std::vector<uint8_t>{1, 0, 0, 0}))
        << "a read reaching past flash carries a nonzero word and no data";
}

// One action command after a sequence of setup requests, on a fresh simulator.
struct ActionCase {
    const char* name;
    // Sent in order before the command under test. Their status bytes are not looked at, so a
    // refused setup step shows up only through the final result.
    std::vector<std::pair<Command, std::vector<uint8_t>>> before;
    Command command;
    std::vector<uint8_t> payload;
    uint8_t expected;
};

// These constants copy kGuard and kPattern during static initialisation, which follows the order
// of definition within a file, so those two have to stay above them.
const std::pair<Command, std::vector<uint8_t>> kEnter{Command::kEnterUpdateMode, {}};
const std::pair<Command, std::vector<uint8_t>> kGuardOk{Command::kGuardWord, kGuard};
const std::pair<Command, std::vector<uint8_t>> kErase{Command::kFlashErase, {}};
const std::pair<Command, std::vector<uint8_t>> kSeal{Command::kFinish, kPattern};
const std::pair<Command, std::vector<uint8_t>> kRestart{Command::kReboot, {}};

std::vector<uint8_t> wrong(std::vector<uint8_t> bytes) {
    // One flipped bit keeps the length, so a refusal must come from comparing the contents. The
    // input must not be empty.
    bytes.back() ^= 0x01;
    return bytes;
}

// A device built for other values refuses the build's and takes its own.
TEST(SimulatorActions, GuardWordAndFinishPatternAreTheDevicesOwn) {
    SimulatorOptions options;
    options.guardWord = "OTHERS";
    options.finishPattern = "ANOTHER-PATTERN!";
    const struct {
        const char* name;
        Command command;
        std::vector<uint8_t> payload;
        uint8_t expected;
    } cases[] = {
        {"build's guard word", Command::kGuardWord, kGuard, 0},
        {"device's guard word", Command::kGuardWord, bytesOf("OTHERS"), 1},
        {"build's finish pattern", Command::kFinish, kPattern, 0},
        {"device's finish pattern", Command::kFinish, bytesOf("ANOTHER-PATTERN!"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new simulator for each case, so that an accepted guard word or finish pattern cannot
        // influence the next one.
        McuBootloaderSimulator sim(options);
        PtyClient line(sim.slavePath());
        // Outside update mode both commands answer 0 whatever they carry, which would make the
        // refusal cases pass for the wrong reason and the others fail.
        line.exchange(Command::kEnterUpdateMode);
        EXPECT_EQ(line.exchange(c.command, c.payload), std::vector<uint8_t>{c.expected});
    }
}

TEST(SimulatorActions, StatusDependsOnModeGuardAndSeal) {
    // The cases change one condition at a time. Two pairs are easy to miss: a wrong guard word
    // withdraws one accepted earlier, and an erase, itself needing the guard word, makes a sealed
    // device writable again. The write past the end starts 2 bytes before it with 4 bytes of data,
    // so a check of the start address alone would let it through.
    const ActionCase cases[] = {
        {"write outside update mode",
         {},
         Command::kFlashWrite,
         addressed(kAppAddress, 4, {1, 2, 3, 4}),
         0},
        {"write in update mode",
         {kEnter},
         Command::kFlashWrite,
         addressed(kAppAddress, 4, {1, 2, 3, 4}),
         1},
        {"write below flash",
         {kEnter},
         Command::kFlashWrite,
         addressed(kFlashBase - 4, 4, {1, 2, 3, 4}),
         0},
        {"write past flash end",
         {kEnter},
         Command::kFlashWrite,
         addressed(kFlashBase + kSmallFlash - 2, 4, {1, 2, 3, 4}),
         0},
        {"length field not matching data",
         {kEnter},
         Command::kFlashWrite,
         addressed(kAppAddress, 8, {1, 2, 3, 4}),
         0},
        {"write after seal",
         {kEnter, kSeal},
         Command::kFlashWrite,
         addressed(kAppAddress, 1, {1}),
         0},
        {"guard outside update mode", {}, Command::kGuardWord, kGuard, 0},
        {"wrong guard", {kEnter}, Command::kGuardWord, wrong(kGuard), 0},
        {"erase without guard", {kEnter}, Command::kFlashErase, {}, 0},
        {"erase after wrong guard",
         {kEnter, kGuardOk, {Command::kGuardWord, wrong(kGuard)}},
         Command::kFlashErase,
         {},
         0},
        {"erase after guard", {kEnter, kGuardOk}, Command::kFlashErase, {}, 1},
        {"guard does not outlive a reboot",
         {kEnter, kGuardOk, kRestart, kEnter},
         Command::kFlashErase,
         {},
         0},
        {"erase lifts the seal",
         {kEnter, kSeal, kGuardOk, kErase},
         Command::kFlashWrite,
         addressed(kAppAddress, 1, {1}),
         1},
        {"finish outside update mode", {}, Command::kFinish, kPattern, 0},
        {"wrong finish pattern", {kEnter}, Command::kFinish, wrong(kPattern), 0},
        {"finish", {kEnter}, Command::kFinish, kPattern, 1},
        {"reboot outside update mode", {}, Command::kReboot, {}, 1},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorOptions options;
        // 128 KiB still holds kAppAddress, which lies 64 KiB into flash.
        options.flashSize = kSmallFlash;
        McuBootloaderSimulator sim(options);
        PtyClient line(sim.slavePath());
        for (const auto& [command, payload] : c.before) line.exchange(command, payload);
        EXPECT_EQ(line.exchange(c.command, c.payload), std::vector<uint8_t>{c.expected});
    }
}

TEST_F(SimulatorTest, QueriesFollowAnUpdateSession) {
    EXPECT_EQ(line_.exchange(Command::kUpdateModeQuery), std::vector<uint8_t>{0});
    EXPECT_EQ(line_.exchange(Command::kFinishStatusQuery), std::vector<uint8_t>{0});
    openUpdateSession();
    EXPECT_EQ(line_.exchange(Command::kUpdateModeQuery), std::vector<uint8_t>{1});
    EXPECT_EQ(sim_.mode(), 1);
    ASSERT_EQ(status(Command::kFlashWrite, addressed(0x0800FFE0, 16, block(16))), 1);
    ASSERT_EQ(status(Command::kFinish, kPattern), 1);
    EXPECT_EQ(line_.exchange(Command::kFinishStatusQuery), std::vector<uint8_t>{1});
    EXPECT_TRUE(sim_.finished());

    // The reboot leaves update mode, so the query goes back to 0, while the finished state is
    // kept.
    ASSERT_EQ(status(Command::kReboot), 1);
    EXPECT_EQ(line_.exchange(Command::kUpdateModeQuery), std::vector<uint8_t>{0});
    EXPECT_EQ(sim_.rebootCount(), 1u);
    EXPECT_TRUE(sim_.finished()) << "the seal stays in flash across a reboot";

    // Neither 0 nor 1, so the reply shows that the query passes on the mode value itself and not
    // just a yes or no.
    sim_.setMode(2);
    EXPECT_EQ(line_.exchange(Command::kUpdateModeQuery), std::vector<uint8_t>{2});
}

TEST_F(SimulatorTest, InformationAndTextQueriesCarryText) {
    const std::vector<uint8_t> info = line_.exchange(Command::kInformationQuery);
    ASSERT_EQ(info.size(), 64u);
    EXPECT_NE(info[0], 0) << "first text field is not empty";
    const std::vector<uint8_t> text = line_.exchange(Command::kTextQuery);
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), 32u);
}

TEST_F(SimulatorTest, LogRecordsEveryCheckedFrameAndAnswersOnlyTargetThree) {
    const std::vector<uint8_t> write = addressed(kAppAddress, 2, {0xF1, 0xF2});
    // The device is not in update mode, so this write is refused. It is still answered and logged:
    // the log records requests whatever their outcome.
    line_.send(Command::kFlashWrite, write);
    ASSERT_TRUE(line_.receive());
    // Noise, a frame with a bad CRC, a frame cut short by a new start byte, a frame for another
    // target: only the last two complete frames pass the checks.
    std::vector<uint8_t> badCrc = mcu::encodeRequest(2, 1, nullptr, 0);
    // The last byte is the end byte and the one before it belongs to the CRC, so the frame keeps
    // its shape and fails only the CRC check.
    badCrc[badCrc.size() - 2] ^= 0x01;
    line_.sendBytes({0x00, 0x13, mcu::kFrameEnd});
    line_.sendBytes(badCrc);
    // No end byte follows; the start byte of the next frame makes the simulator drop these bytes.
    line_.sendBytes({mcu::kFrameStart, 0x03, 0x02});
    line_.sendBytes(mcu::encodeFrame({0x07, 0x02, 0x01}));
    line_.send(Command::kTextQuery);
    // Had an earlier frame been answered, its reply would come out here first, so no wait for
    // silence is needed. The reply also means that the serving thread has got through everything
    // sent before, and the log can be read.
    const std::optional<Received> reply = line_.receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->command(), Command::kTextQuery) << "nothing answered the other frames";

    const std::vector<LoggedRequest> log = sim_.requests();
    // The refused write, the frame for target 7 and the text query. Being logged takes a good CRC;
    // being answered also takes the right target.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].target, 3);
    EXPECT_EQ(log[0].command, Command::kFlashWrite);
    EXPECT_EQ(log[0].payload, write);
    EXPECT_EQ(log[1].target, 7);
    EXPECT_EQ(log[2].command, Command::kTextQuery);
    EXPECT_TRUE(log[2].payload.empty());
    EXPECT_LE(log[0].received, log[1].received);
    EXPECT_LE(log[1].received, log[2].received);
}

}  // namespace
}  // namespace qhn::mcu_sim
