#include <algorithm>
#include <vector>

#include "mcu_bootloader_sim/fault_rule.h"
#include "mcu_bootloader_sim/firmware_image.h"
#include "mcu_protocol/command_table.h"
#include "mcu_protocol/image_layout.h"
#include "mcu_update/mcu_update.h"
#include "mcu_update_pty_fixture.h"

namespace qhn::mcu {
namespace {

namespace faults = mcu_sim::faults;

// Size of the test application in KiB, used below as its number of blocks too: 8 blocks, so one
// block is 12.5 percent of the progress.
constexpr uint32_t kAppKib = 8;

// The first four payload bytes hold the address, lowest byte first: 00 00 01 08 gives 0x08010000.
// Each byte is widened before its shift, because a top byte of 0x80 or more would not fit a signed
// int. The payload must have at least four bytes.
uint32_t addressOf(const mcu_sim::LoggedRequest& request) {
    const auto& p = request.payload;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Writes (or compares) every block until the cursor reports the end; returns the first failing
// status, or MCU_UPDATE_OK.
int32_t writeAllBlocks(UpdateProcedure& procedure) {
    if (const int32_t started = procedure.startUpdate(); started != MCU_UPDATE_OK) return started;
    int32_t percent = 0;
    // Progress is asked only after a block has succeeded, so at least one block is sent and a
    // failure returns before the cursor is read.
    do {
        const int32_t status = procedure.updateBlock();
        if (status != MCU_UPDATE_OK) return status;
    } while (procedure.updateProgress(&percent) != 1);
    return MCU_UPDATE_OK;
}

// The compare counterpart of writeAllBlocks: it stops at the first block that differs or cannot be
// read.
int32_t checkAllBlocks(UpdateProcedure& procedure) {
    if (const int32_t started = procedure.startCheck(); started != MCU_UPDATE_OK) return started;
    int32_t percent = 0;
    do {
        const int32_t status = procedure.checkBlock();
        if (status != MCU_UPDATE_OK) return status;
    } while (procedure.checkProgress(&percent) != 1);
    return MCU_UPDATE_OK;
}

TEST_F(McuUpdateOverPty, WholeUpdateLeavesTheImageInFlashWithTheVersionBlockWrittenLast) {
    const std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", kAppKib);
    loadImage(image);
    UpdateProcedure& procedure = library->procedure;

    ASSERT_EQ(procedure.enterUpdateModeAndEraseFlash(), MCU_UPDATE_OK);
    ASSERT_EQ(writeAllBlocks(procedure), MCU_UPDATE_OK);
    ASSERT_EQ(checkAllBlocks(procedure), MCU_UPDATE_OK);
    ASSERT_EQ(procedure.finish(), MCU_UPDATE_OK);
    ASSERT_EQ(procedure.reboot(), MCU_UPDATE_OK);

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
        if (request.command == Command::kFlashWrite) writes.push_back(addressOf(request));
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
    ASSERT_EQ(procedure.enterUpdateModeAndEraseFlash(), MCU_UPDATE_OK);
    ASSERT_EQ(writeAllBlocks(procedure), MCU_UPDATE_OK);
    ASSERT_EQ(procedure.startCheck(), MCU_UPDATE_OK);
    // One clean compare first moves the cursor off the start, so the progress check below can tell
    // a cursor that stayed from one that was reset.
    ASSERT_EQ(procedure.checkBlock(), MCU_UPDATE_OK);

    // next(1) limits the fault to one read-back, which is why the last compare of this test can
    // succeed.
    simulator.addFault(faults::corruptReadBack(517).next(1));
    EXPECT_EQ(procedure.checkBlock(), MCU_UPDATE_DO_CHECK_DIFFERS);
    int32_t percent = -1;
    EXPECT_EQ(procedure.checkProgress(&percent), 0);
    // One of eight blocks is 100 / 8 = 12 in whole percent; 25 would mean the differing block was
    // counted.
    EXPECT_EQ(percent, 100 / static_cast<int32_t>(kAppKib));
    EXPECT_EQ(procedure.checkBlock(), MCU_UPDATE_OK)
        << "the same block compares again once read cleanly";
}

// A dead line is not reported as a block the MCU refused.
TEST_F(McuUpdateOverPty, HangUpMidUpdateFailsTheWriteAndLeavesTheLinkUsable) {
    loadImage(mcu_sim::makeMcuImage("QH695", kAppKib));
    UpdateProcedure& procedure = library->procedure;
    simulator.setMode(1);
    ASSERT_EQ(procedure.enterUpdateModeAndEraseFlash(), MCU_UPDATE_OK);
    simulator.addFault(faults::hangUpAfterWrites(3));
    ASSERT_EQ(procedure.startUpdate(), MCU_UPDATE_OK);
    for (int block = 0; block < 3; ++block) ASSERT_EQ(procedure.updateBlock(), MCU_UPDATE_OK);

    // The fourth request still goes out but the line drops before its reply; the fifth cannot even
    // be written, hence the different status below.
    EXPECT_EQ(procedure.updateBlock(), MCU_UPDATE_DO_UPDATE_NO_REPLY);
    EXPECT_TRUE(simulator.hungUp());
    EXPECT_EQ(procedure.updateBlock(), MCU_UPDATE_DO_UPDATE_NOT_SENT)
        << "a dead line keeps failing, it does not hang";
    int32_t percent = -1;
    EXPECT_EQ(procedure.updateProgress(&percent), 0);
    // Three good blocks give 300 / 8 = 37, so neither failed call was counted.
    EXPECT_EQ(percent, 3 * 100 / static_cast<int32_t>(kAppKib));
    library->disconnect();
    EXPECT_EQ(library->commands.reboot(), kExchangeNoPort)
        << "after disconnect nothing reaches a port";
}

TEST_F(McuUpdateOverPty, WriteFailuresSayWhetherTheMcuAnswered) {
    loadImage(mcu_sim::makeMcuImage("QH695", kAppKib));
    UpdateProcedure& procedure = library->procedure;
    ASSERT_EQ(procedure.enterUpdateModeAndEraseFlash(), MCU_UPDATE_OK);
    ASSERT_EQ(procedure.startUpdate(), MCU_UPDATE_OK);
    const struct {
        const char* name;
        mcu_sim::FaultRule fault;
        int32_t status;
    } cases[] = {
        {"status 0", faults::replyStatus(Command::kFlashWrite, 0), MCU_UPDATE_DO_UPDATE_REFUSED},
        {"no reply", faults::noReply(Command::kFlashWrite), MCU_UPDATE_DO_UPDATE_NO_REPLY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulator.addFault(c.fault.next(1));
        EXPECT_EQ(procedure.updateBlock(), c.status);
    }
}

TEST_F(McuUpdateOverPty, UnansweredEraseEndsInEraseFailure) {
    simulator.setMode(1);
    simulator.addFault(faults::noReply(Command::kFlashErase));
    EXPECT_EQ(library->procedure.enterUpdateModeAndEraseFlash(), MCU_UPDATE_ERASE_FAILED);
}

// An MCU that expects another guard word or finish pattern than this build sends: the update
// stops before the erase, or the finish is refused, each with its own reason.
TEST_F(McuUpdateOverPty, BuildSettingsTheMcuDoesNotShareStopTheUpdate) {
    const std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", kAppKib);
    loadImage(image);
    const struct {
        const char* name;
        const char* guardWord;
        const char* finishPattern;
    } cases[] = {
        {"guard word", "OTHERS", nullptr},
        {"finish pattern", nullptr, "ANOTHER-PATTERN!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mcu_sim::SimulatorOptions options;
        if (c.guardWord != nullptr) options.guardWord = c.guardWord;
        if (c.finishPattern != nullptr) options.finishPattern = c.finishPattern;
        mcu_sim::McuBootloaderSimulator other(options);
        setenv("QHN_COM5", other.slavePath().c_str(), 1);
        ASSERT_EQ(library->link.connect(), 1);
        UpdateProcedure& procedure = library->procedure;

        if (c.guardWord != nullptr) {
            EXPECT_EQ(procedure.enterUpdateModeAndEraseFlash(), MCU_UPDATE_ERASE_GUARD_WORD_FAILED);
            const std::vector<uint8_t> flash = other.flash();
            EXPECT_TRUE(std::none_of(flash.begin(), flash.end(), [](uint8_t b) {
                return b == 0xFF;
            })) << "the flash keeps its old contents";
            for (const auto& request : other.requests()) {
                EXPECT_NE(request.command, Command::kFlashErase);
            }
        } else {
            ASSERT_EQ(procedure.enterUpdateModeAndEraseFlash(), MCU_UPDATE_OK);
            ASSERT_EQ(writeAllBlocks(procedure), MCU_UPDATE_OK);
            EXPECT_EQ(procedure.finish(), MCU_UPDATE_FINISH_COMMAND_FAILED);
            EXPECT_FALSE(other.finished());
        }
        library->link.disconnect();
    }
}

}  // namespace
}  // namespace qhn::mcu
