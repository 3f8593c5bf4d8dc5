#pragma once

#include <cstdint>

#include "block_cursor.h"
#include "bootloader_commands.h"
#include "firmware_image.h"
#include "frame_reader.h"

namespace qhn::mcu {

struct ProcedureTiming {
    SleepFunction sleep;
    uint32_t afterEnterUpdateModeMs;  // the MCU restarts into its bootloader
    uint32_t afterEraseMs;
};

// Status codes of the procedure steps; several share a value with a different meaning per step.
enum ProcedureStatus : int32_t {
    kStepDone = 1,
    // enterUpdateModeAndEraseFlash
    kModeQueryFailed = -1,
    kSwitchFailed = -21,
    kEraseFailed = -22,
    kGuardWordFailed = -23,
    kNotInUpdateMode = -24,
    // startUpdate, startCheck
    kNoApplicationArea = -1,
    // updateBlock, checkBlock
    kNoImage = -21,
    kNothingLeft = -22,
    kBlockFailed = -23,  // write failed, or read-back differs
    kImageReleased = -24,
    kReadBackFailed = -25,
    // finish
    kFinishCommandFailed = -1,
    kFinishStatusFailed = -2,
    kVersionBlockFailed = -3,
};

// The update procedure over the bootloader commands: update mode and erase, the block loops that
// write and compare the application area, the version block, reboot.
class UpdateProcedure {
  public:
    UpdateProcedure(BootloaderCommands& commands, const FirmwareImage& image,
                    ProcedureTiming timing)
        : commands_(commands), image_(image), timing_(std::move(timing)) {}

    int32_t enterUpdateModeAndEraseFlash();

    int32_t startUpdate() { return restart(update_); }
    int32_t updateBlock();
    int32_t updateProgress(int32_t* percent) const { return update_.report(percent); }

    int32_t startCheck() { return restart(check_); }
    int32_t checkBlock();
    int32_t checkProgress(int32_t* percent) const { return check_.report(percent); }

    int32_t finish();
    // 1 when the MCU acknowledged the reboot, else 0.
    int32_t reboot() { return commands_.reboot() == 1 ? 1 : 0; }

  private:
    int32_t restart(BlockCursor& cursor);

    BootloaderCommands& commands_;
    const FirmwareImage& image_;
    ProcedureTiming timing_;
    BlockCursor update_;
    BlockCursor check_;
};

}  // namespace qhn::mcu
