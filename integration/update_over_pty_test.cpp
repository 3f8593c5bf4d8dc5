#include <algorithm>
#include <vector>

#include "image_layout.h"
#include "mcu_bootloader_sim/command_id.h"
#include "mcu_bootloader_sim/fault_rule.h"
#include "mcu_bootloader_sim/firmware_image.h"
#include "mcu_update_pty_fixture.h"

namespace qhn::mcu {
namespace {

namespace faults = mcu_sim::faults;

constexpr uint32_t kAppKib = 8;

uint32_t addressOf(const mcu_sim::LoggedRequest& request) {
    const auto& p = request.payload;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Writes (or compares) every block until the cursor reports the end; returns the first failing
// status, or 1.
int32_t writeAllBlocks(UpdateProcedure& procedure) {
    if (const int32_t started = procedure.startUpdate(); started != 1) return started;
    int32_t percent = 0;
    do {
        if (const int32_t status = procedure.updateBlock(); status != 1) return status;
    } while (procedure.updateProgress(&percent) != 1);
    return 1;
}

int32_t checkAllBlocks(UpdateProcedure& procedure) {
    if (const int32_t started = procedure.startCheck(); started != 1) return started;
    int32_t percent = 0;
    do {
        if (const int32_t status = procedure.checkBlock(); status != 1) return status;
    } while (procedure.checkProgress(&percent) != 1);
    return 1;
}

TEST_F(McuUpdateOverPty, WholeUpdateLeavesTheImageInFlashWithTheVersionBlockWrittenLast) {
    const std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", kAppKib);
    loadImage(image);
    UpdateProcedure& procedure = library->procedure;

    ASSERT_EQ(procedure.enterUpdateModeAndEraseFlash(), 1);
    ASSERT_EQ(writeAllBlocks(procedure), 1);
    ASSERT_EQ(checkAllBlocks(procedure), 1);
    ASSERT_EQ(procedure.finish(), 1);
    ASSERT_EQ(procedure.reboot(), 1);

    const std::vector<uint8_t> flash = simulator.flash();
    EXPECT_TRUE(std::equal(image.begin() + kApplicationOffset, image.end(),
                           flash.begin() + kApplicationOffset));
    EXPECT_TRUE(std::equal(image.begin() + kVersionBlockOffset,
                           image.begin() + kVersionBlockOffset + kVersionBlockSize,
                           flash.begin() + kVersionBlockOffset));
    EXPECT_EQ(simulator.rebootCount(), 1u);
    EXPECT_TRUE(simulator.finished());

    std::vector<uint32_t> writes;
    for (const auto& request : simulator.requests()) {
        if (request.command == mcu_sim::kFlashWrite) writes.push_back(addressOf(request));
    }
    ASSERT_EQ(writes.size(), kAppKib + 1);
    EXPECT_EQ(writes.back(), kFlashBase + kVersionBlockOffset);
    for (uint32_t block = 0; block < kAppKib; ++block) {
        EXPECT_EQ(writes[block], kFlashBase + kApplicationOffset + block * kBlockSize);
    }
}

TEST_F(McuUpdateOverPty, CorruptedReadBackFailsTheCheckWithoutAdvancing) {
    loadImage(mcu_sim::makeMcuImage("QH695", kAppKib));
    UpdateProcedure& procedure = library->procedure;
    simulator.setMode(1);
    ASSERT_EQ(procedure.enterUpdateModeAndEraseFlash(), 1);
    ASSERT_EQ(writeAllBlocks(procedure), 1);
    ASSERT_EQ(procedure.startCheck(), 1);
    ASSERT_EQ(procedure.checkBlock(), 1);

    simulator.addFault(faults::corruptReadBack(517).next(1));
    EXPECT_EQ(procedure.checkBlock(), -23);
    int32_t percent = -1;
    EXPECT_EQ(procedure.checkProgress(&percent), 0);
    EXPECT_EQ(percent, 100 / static_cast<int32_t>(kAppKib));
    EXPECT_EQ(procedure.checkBlock(), 1) << "the same block compares again once read cleanly";
}

TEST_F(McuUpdateOverPty, HangUpMidUpdateFailsTheWriteAndLeavesTheLinkUsable) {
    loadImage(mcu_sim::makeMcuImage("QH695", kAppKib));
    UpdateProcedure& procedure = library->procedure;
    simulator.setMode(1);
    ASSERT_EQ(procedure.enterUpdateModeAndEraseFlash(), 1);
    simulator.addFault(faults::hangUpAfterWrites(3));
    ASSERT_EQ(procedure.startUpdate(), 1);
    for (int block = 0; block < 3; ++block) ASSERT_EQ(procedure.updateBlock(), 1);

    EXPECT_EQ(procedure.updateBlock(), -23);
    EXPECT_TRUE(simulator.hungUp());
    EXPECT_EQ(procedure.updateBlock(), -23) << "a dead line keeps failing, it does not hang";
    int32_t percent = -1;
    EXPECT_EQ(procedure.updateProgress(&percent), 0);
    EXPECT_EQ(percent, 3 * 100 / static_cast<int32_t>(kAppKib));
    library->disconnect();
    EXPECT_EQ(library->commands.reboot(), -1) << "after disconnect nothing reaches a port";
}

TEST_F(McuUpdateOverPty, UnansweredEraseEndsInEraseFailure) {
    simulator.setMode(1);
    simulator.addFault(faults::noReply(mcu_sim::kFlashErase));
    EXPECT_EQ(library->procedure.enterUpdateModeAndEraseFlash(), -22);
}

}  // namespace
}  // namespace qhn::mcu
