/*
 * Plants fault rules in a running simulator and checks from the client's side that each one
 * disturbs the line as described. A rule names a command and can be narrowed with after() and
 * next(); without them it goes on matching. Several tests also look into the simulator, because a
 * fault may falsify or withhold the reply while the request is still carried out. The hang-up is
 * the exception: the write that triggers it leaves flash unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_protocol/frame_codec.h"
#include "pty_client.h"

namespace qhn::mcu_sim {
namespace {

using mcu::Command;

constexpr uint32_t kAppAddress = 0x08010000;

class FaultTest : public testing::Test {
  protected:
    McuBootloaderSimulator sim_;
    // Needs sim_ to be built already, so it has to stay declared after it.
    PtyClient line_{sim_.slavePath()};
};

// A fault that reshapes the reply to one request.
struct ReplyFaultCase {
    const char* name;
    FaultRule rule;
    Command request;
    std::vector<uint8_t> payload;
    // Also receives the simulator, so that a case can compare what the reply claims with what the
    // device did.
    std::function<void(const Received&, const McuBootloaderSimulator&)> check;
};

TEST_F(FaultTest, ReplyFaultsReshapeTheReply) {
    // Contains no start byte, since the client would take one as the beginning of a frame. The end
    // byte is harmless there, as it means nothing before a start byte.
    const std::vector<uint8_t> noise{0x00, 0x55, mcu::kFrameEnd, 0xF3};
    const std::vector<uint8_t> foreignBody{0x05, 0x02, 0x01, 0x01};
    // A well-formed frame with a valid CRC, so the client decodes it normally and only the command
    // in it is unexpected.
    const std::vector<uint8_t> unknownCommand = mcu::encodeFrame({0x03, 0x03, 0x07, 0x01});
    const ReplyFaultCase cases[] = {
        {"payload of a wrong length",
         faults::replyPayload(Command::kUpdateModeQuery, {1, 1}),
         Command::kUpdateModeQuery,
         {},
         [](const Received& r, const McuBootloaderSimulator&) {
             EXPECT_EQ(r.payload(), (std::vector<uint8_t>{1, 1}));
         }},
        {"status other than 1, request still carried out",
         faults::replyStatus(Command::kReboot, 0xFF),
         Command::kReboot,
         {},
         [](const Received& r, const McuBootloaderSimulator& sim) {
             EXPECT_EQ(r.payload(), std::vector<uint8_t>{0xFF});
             EXPECT_EQ(sim.rebootCount(), 1u);
         }},
        {"bad CRC",
         faults::badCrc(Command::kTextQuery),
         Command::kTextQuery,
         {},
         [](const Received& r, const McuBootloaderSimulator&) {
             EXPECT_EQ(r.check, mcu::kFrameBadCrc);
         }},
        {"noise before the frame",
         faults::noiseBefore(Command::kUpdateModeQuery, noise),
         Command::kUpdateModeQuery,
         {},
         [&](const Received& r, const McuBootloaderSimulator&) {
             EXPECT_EQ(r.skipped, noise);
             EXPECT_EQ(r.payload(), std::vector<uint8_t>{0});
         }},
        {"corrupted read-back byte", faults::corruptReadBack(5), Command::kFlashRead,
         addressed(kAppAddress, 1024),
         [](const Received& r, const McuBootloaderSimulator& sim) {
             const std::vector<uint8_t> flash = sim.flash();
             const std::vector<uint8_t> data = r.payload();
             ASSERT_EQ(data.size(), 4u + 1024u);
             for (size_t i = 0; i < 1024; ++i) {
                 // XOR with 0xFF inverts the byte at data offset 5, which is index 9 of the
                 // payload after the four-byte word. Flash itself keeps the true value, so the
                 // fault is in the reply alone.
                 const uint8_t expected = flash[0x10000 + i] ^ (i == 5 ? 0xFF : 0x00);
                 ASSERT_EQ(data[4 + i], expected) << "data offset " << i;
             }
         }},
        {"arbitrary body",
         faults::replyBody(Command::kUpdateModeQuery, foreignBody),
         Command::kUpdateModeQuery,
         {},
         [&](const Received& r, const McuBootloaderSimulator&) { EXPECT_EQ(r.body, foreignBody); }},
        {"raw bytes in place of the frame",
         faults::replyRaw(Command::kReboot, unknownCommand),
         Command::kReboot,
         {},
         [](const Received& r, const McuBootloaderSimulator&) {
             EXPECT_EQ(r.command(), (mcu::CommandId{0x03, 0x07}));
         }},
    };
    for (const ReplyFaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one simulator, and these rules have no count. Left in place, the rule of
        // the first case would still match the mode queries of later ones.
        sim_.clearFaults();
        sim_.addFault(c.rule);
        // Not exchange(), which records a failure for a bad CRC, a foreign target, another command
        // or noise, the very things these faults produce.
        line_.send(c.request, c.payload);
        const std::optional<Received> reply = line_.receive();
        ASSERT_TRUE(reply);
        c.check(*reply, sim_);
    }
}

// The next reply on the line answers the request that followed the unanswered one.
TEST_F(FaultTest, NoReplyLeavesTheRequestUnanswered) {
    sim_.addFault(faults::noReply(Command::kEnterUpdateMode).next(1));
    // Only sent: exchange() would wait out kIoTimeout for the missing reply and then fail the
    // test.
    line_.send(Command::kEnterUpdateMode);
    EXPECT_EQ(line_.exchange(Command::kUpdateModeQuery), std::vector<uint8_t>{1})
        << "carried out, not answered";
    EXPECT_EQ(line_.exchange(Command::kEnterUpdateMode), std::vector<uint8_t>{1}) << "rule used up";
}

TEST_F(FaultTest, RuleSkipsThenHitsACountedNumberOfRequests) {
    // The first query passes, the second and third get status 9, and the fourth is past the count
    // and gets the true mode, 0.
    sim_.addFault(faults::replyStatus(Command::kUpdateModeQuery, 9).after(1).next(2));
    std::vector<uint8_t> replies;
    for (int i = 0; i < 4; ++i) replies.push_back(line_.exchange(Command::kUpdateModeQuery).at(0));
    EXPECT_EQ(replies, (std::vector<uint8_t>{0, 9, 9, 0}));
}

TEST_F(FaultTest, LateReplyArrivesNoEarlierThanItsDelay) {
    constexpr auto kDelay = std::chrono::milliseconds(150);
    sim_.addFault(faults::lateReply(Command::kUpdateModeQuery, uint32_t(kDelay.count())));
    // Taken before the request is sent, so the measured span contains the whole delay. Only the
    // lower bound is checked, because scheduling can add to it.
    const auto sent = std::chrono::steady_clock::now();
    EXPECT_EQ(line_.exchange(Command::kUpdateModeQuery), std::vector<uint8_t>{0});
    EXPECT_GE(std::chrono::steady_clock::now() - sent, kDelay);
}

TEST_F(FaultTest, LineHangsUpInTheMiddleOfAnUpdate) {
    // Only flash writes count: the requests that open the session do not use up the two that are
    // let through, and the third write hangs up.
    sim_.addFault(faults::hangUpAfterWrites(2));
    line_.exchange(Command::kEnterUpdateMode);
    const std::string guard = buildGuardWord();
    line_.exchange(Command::kGuardWord, {guard.begin(), guard.end()});
    line_.exchange(Command::kFlashErase);
    const std::vector<uint8_t> data(1024, 0x5A);
    for (uint32_t i = 0; i < 2; ++i) {
        ASSERT_EQ(
            line_.exchange(Command::kFlashWrite, addressed(kAppAddress + i * 1024, 1024, data)),
            std::vector<uint8_t>{1});
    }
    line_.send(Command::kFlashWrite, addressed(kAppAddress + 2048, 1024, data));
    EXPECT_TRUE(line_.waitForHangUp());
    EXPECT_TRUE(sim_.hungUp());
    const std::vector<uint8_t> flash = sim_.flash();
    // Offset 2047 is the last byte of the second write. Offset 2048 would be the first of the
    // third and still has its erased value.
    EXPECT_EQ(flash[0x10000 + 2047], 0x5A);
    EXPECT_EQ(flash[0x10000 + 2048], 0xFF) << "the write the line hung up on is not carried out";
    sim_.sendRaw({1, 2, 3});  // harmless once the line is gone
}

}  // namespace
}  // namespace qhn::mcu_sim
