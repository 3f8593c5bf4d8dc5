/*
 * Drives the library's bootloader commands over a pseudo-terminal against a simulated bootloader
 * and checks the status each call returns. One test walks through a whole update session and
 * compares the requests the simulator recorded with the calls made. A table of cases then
 * registers one fault with the simulator, sends one command and compares its status. The last test
 * checks that a reply arriving after its command gave up is not credited to the command that
 * follows.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "mcu_bootloader_sim/fault_rule.h"
#include "mcu_protocol/command_table.h"
#include "mcu_update_pty_fixture.h"

namespace qhn::mcu {
namespace {

using mcu_sim::FaultRule;
namespace faults = mcu_sim::faults;

// The session test writes and reads back at this same address, so the comparison covers the bytes
// just written.
constexpr uint32_t kAppAddress = 0x08010000;

TEST_F(McuUpdateOverPty, EveryCommandIsAnsweredInOrder) {
    BootloaderCommands& commands = library->commands;
    int32_t mode = -1;
    ASSERT_EQ(commands.queryUpdateMode(&mode), 1);
    EXPECT_EQ(mode, 0);
    ASSERT_EQ(commands.enterUpdateMode(), 1);
    ASSERT_EQ(commands.queryUpdateMode(&mode), 1);
    EXPECT_EQ(mode, 1);
    char f1[16], f2[16], f3[32], f4[32], f5[32], text[32];
    EXPECT_EQ(commands.queryInformation(f1, f2, f3, f4, f5), 1);
    EXPECT_EQ(commands.queryText(text), 1);
    ASSERT_EQ(commands.sendGuardWord(), 1);
    ASSERT_EQ(commands.eraseFlash(), 1);

    std::vector<uint8_t> block(1024);
    // Cycles through 0xF0 to 0xF4: index 4 gives 0xF4, index 5 starts again at 0xF0, and the last,
    // 1023, gives 0xF3.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(0xF0 + i % 5);
    ASSERT_EQ(commands.writeFlash(kAppAddress, block.data(), 1024), 1);
    // readFlash takes no length, so the caller must supply the room; only the first 1024 bytes,
    // the size of the block written, are compared.
    std::vector<uint8_t> readBack(2048);
    ASSERT_EQ(commands.readFlash(kAppAddress, readBack.data()), 1);
    EXPECT_EQ(std::vector<uint8_t>(readBack.begin(), readBack.begin() + 1024), block)
        << "framing bytes in the data survive both directions";

    EXPECT_EQ(commands.sendFinish(), 1);
    uint8_t finishStatus = 0xAA;
    EXPECT_EQ(commands.queryFinishStatus(&finishStatus), 1);
    EXPECT_EQ(commands.reboot(), 1);
    EXPECT_EQ(simulator.rebootCount(), 1u);

    // One entry for each call above, twelve in all, so a request sent twice or left out fails the
    // size check even if every call returned 1.
    const std::vector<CommandId> expected{
        Command::kUpdateModeQuery,  Command::kEnterUpdateMode,   Command::kUpdateModeQuery,
        Command::kInformationQuery, Command::kTextQuery,         Command::kGuardWord,
        Command::kFlashErase,       Command::kFlashWrite,        Command::kFlashRead,
        Command::kFinish,           Command::kFinishStatusQuery, Command::kReboot};
    const auto requests = simulator.requests();
    // Stops the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(requests.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(requests[i].command, expected[i]) << "request " << i;
    }
}

// One command sent against a bootloader that answers it wrongly.
struct FaultCase {
    const char* name;
    FaultRule fault;
    std::function<int32_t(BootloaderCommands&)> send;
    // The status returned by send: 1 for success, another status byte passed through, 0 for a
    // reply of the wrong length, or kExchangeNoReply.
    int32_t expected;
};

int32_t queryMode(BootloaderCommands& commands) {
    int32_t mode = 0;
    return commands.queryUpdateMode(&mode);
}

int32_t readFlash(BootloaderCommands& commands) {
    std::vector<uint8_t> data(2048);
    return commands.readFlash(kAppAddress, data.data());
}

int32_t reboot(BootloaderCommands& commands) { return commands.reboot(); }

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// Each case runs on a new fixture with its own simulator, so a fault registered for one case
// cannot reach the next.
class FaultyReply : public McuUpdateOverPty, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyReply, GivesTheStatedStatus) {
    simulator.addFault(GetParam().fault);
    EXPECT_EQ(GetParam().send(library->commands), GetParam().expected);
}

// A reply with the expected command but the wrong payload length ends the exchange with 0, whereas
// a wrong command byte, target or CRC counts as no reply at all. Status 0xFF comes back as 255,
// not as a negative number. With a wait of 1500 ms, a reply delayed by 100 ms still succeeds and
// one delayed by 2500 ms does not. A flash read needs at least the four-byte word; with no data
// after it the call still returns 1.
const FaultCase kFaultCases[] = {
    {"QueryReplyOfTwoBytes", faults::replyPayload(Command::kUpdateModeQuery, {1, 1}), queryMode, 0},
    {"ActionReplyOfTwoBytes", faults::replyPayload(Command::kReboot, {1, 1}), reboot, 0},
    {"ActionStatusFF", faults::replyStatus(Command::kReboot, 0xFF), reboot, 255},
    {"ActionStatusZero", faults::replyStatus(Command::kReboot, 0), reboot, 0},
    {"UnknownActionCommandByte", faults::replyBody(Command::kReboot, {0x03, 0x03, 0x07, 0x01}),
     reboot, kExchangeNoReply},
    {"UnknownQueryCommandByte",
     faults::replyBody(Command::kUpdateModeQuery, {0x03, 0x02, 0x06, 0x01}), queryMode,
     kExchangeNoReply},
    {"OtherTarget", faults::replyBody(Command::kReboot, {0x04, 0x03, 0x06, 0x01}), reboot,
     kExchangeNoReply},
    {"BadCrc", faults::badCrc(Command::kReboot), reboot, kExchangeNoReply},
    {"NoReply", faults::noReply(Command::kReboot), reboot, kExchangeNoReply},
    {"LateWithinTheWait", faults::lateReply(Command::kReboot, 100), reboot, 1},
    {"LateBeyondTheWait", faults::lateReply(Command::kReboot, kTestReplyMs + 1000), reboot,
     kExchangeNoReply},
    {"NoiseBeforeTheFrame", faults::noiseBefore(Command::kReboot, {0x00, 0xF2, 0x55, 0xF0, 0x13}),
     reboot, 1},
    {"FlashReadOfTwoBytes", faults::replyPayload(Command::kFlashRead, {0, 0}), readFlash, 0},
    {"FlashReadOfTheWordAlone", faults::replyPayload(Command::kFlashRead, {0, 0, 0, 0}), readFlash,
     1},
};

INSTANTIATE_TEST_SUITE_P(Bootloader, FaultyReply, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& param) {
                             // GoogleTest makes this part of the test's name, so case names must
                             // be unique and hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

TEST_F(McuUpdateOverPty, LateReplyIsNotTakenForTheNextCommand) {
    // The reply is due 1800 ms after the query, which gives up at 1500 ms, so it lands about 300
    // ms into the reboot's wait.
    simulator.addFault(faults::lateReply(Command::kUpdateModeQuery, kTestReplyMs + 300).next(1));
    EXPECT_EQ(queryMode(library->commands), kExchangeNoReply);
    // The late mode reply arrives while the reboot waits; only the reboot's own reply counts.
    EXPECT_EQ(reboot(library->commands), 1);
    // Shows that the simulator really handled the reboot, so the 1 above did not come from the
    // stale reply.
    EXPECT_EQ(simulator.rebootCount(), 1u);
}

}  // namespace
}  // namespace qhn::mcu
