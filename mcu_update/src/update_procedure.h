#pragma once

#include <cstdint>

#include "block_cursor.h"
#include "bootloader_commands.h"
#include "firmware_image.h"
#include "frame_reader.h"
#include "mcu_update/mcu_update.h"

namespace qhn::mcu {

struct ProcedureTiming {
    SleepFunction sleep;
    uint32_t afterEnterUpdateModeMs;  // the MCU restarts into its bootloader
    uint32_t afterEraseMs;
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
    int32_t updateProgress(int32_t* percent) { return current(update_).report(percent); }

    int32_t startCheck() { return restart(check_); }
    int32_t checkBlock();
    int32_t checkProgress(int32_t* percent) { return current(check_).report(percent); }

    int32_t finish();
    int32_t reboot() {
        return commands_.reboot() == 1 ? MCU_UPDATE_OK : MCU_UPDATE_REBOOT_NOT_ACKNOWLEDGED;
    }

  private:
    int32_t restart(BlockCursor& cursor);
    // The cursor, emptied first when it was set for an image that has since been replaced:
    // a new image needs a new start.
    BlockCursor& current(BlockCursor& cursor);

    BootloaderCommands& commands_;
    const FirmwareImage& image_;
    ProcedureTiming timing_;
    BlockCursor update_;
    BlockCursor check_;
};

}  // namespace qhn::mcu
