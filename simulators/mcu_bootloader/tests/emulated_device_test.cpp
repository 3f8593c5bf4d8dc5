/*
 * Feeds one whole update session straight into a device object, with no line or framing between,
 * and checks each reply against the reply rule in the command table. All steps share one device
 * and their order matters: the erase is accepted only in update mode and after the guard word.
 */
#include "mcu_bootloader_sim/emulated_device.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pty_client.h"

namespace qhn::mcu_sim {
namespace {

using mcu::Command;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The device and the update library meet in the reply rules: a reply to a good request that its
// rule refused would fail every update against the simulator.
TEST(EmulatedDevice, EveryCommandsReplyInAnUpdateSessionPassesItsReplyRule) {
    constexpr uint32_t kAppAddress = 0x08010000;
    const struct {
        Command command;
        std::vector<uint8_t> payload;
    } session[] = {
        {Command::kUpdateModeQuery, {}},
        {Command::kEnterUpdateMode, {}},
        {Command::kInformationQuery, {}},
        {Command::kTextQuery, {}},
        {Command::kGuardWord, bytesOf(buildGuardWord())},
        {Command::kFlashErase, {}},
        {Command::kFlashWrite, addressed(kAppAddress, 4, {1, 2, 3, 4})},
        {Command::kFlashRead, addressed(kAppAddress, 1024)},
        {Command::kFinish, bytesOf(buildFinishPattern())},
        {Command::kFinishStatusQuery, {}},
        {Command::kReboot, {}},
    };
    EmulatedDevice device{DeviceSettings{}};
    std::set<Command> answered;
    for (const auto& step : session) {
        const mcu::CommandEntry& entry = mcu::commandEntry(step.command);
        SCOPED_TRACE(entry.name);
        const std::optional<std::vector<uint8_t>> reply = device.handle(step.command, step.payload);
        ASSERT_TRUE(reply);
        const auto length = static_cast<uint32_t>(reply->size());
        EXPECT_TRUE(entry.reply.accepts(length)) << length << " bytes";
        // The length alone does not tell success from refusal, as status 0 and status 1 are both
        // one byte long. Action replies therefore have their status checked too.
        if (entry.id.frameClass == mcu::kActionClass) {
            EXPECT_EQ(reply->at(0), 1) << "refused";
        }
        // A set ignores repeats, so its final size reaches kCommandCount only if no command of the
        // table is left out of the session.
        answered.insert(step.command);
    }
    EXPECT_EQ(answered.size(), mcu::kCommandCount) << "the session sends every command";
}

}  // namespace
}  // namespace qhn::mcu_sim
