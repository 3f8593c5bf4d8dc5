/*
 * Runs the library's update calls in a fixed order, with writing and reading back sharing one
 * block loop. The first status other than 1 is reported and ends the transfer, so no later step,
 * reboot included, is tried.
 */
#include "update_transfer.h"

#include <cstdint>
#include <cstdio>

#include "mcu_update/mcu_update.h"

namespace qhn::bench {

namespace {

bool fail(const char* step, int32_t status) {
    std::fprintf(stderr, "benchmark: %s failed with status %d\n", step, status);
    return false;
}

// Handles at least one block, since isFinished is asked only after a success. If it first returns
// 1 after the third block, doBlock has run three times.
bool runBlocks(int32_t(MCU_UPDATE_CALL* doBlock)(), int32_t(MCU_UPDATE_CALL* isFinished)(int32_t*),
               const char* step) {
    int32_t percent = 0;
    do {
        const int32_t status = doBlock();
        if (status != 1) return fail(step, status);
    } while (isFinished(&percent) != 1);
    return true;
}

}  // namespace

bool transferImage() {
    if (const int32_t s = MCU_Update_Start(); s != 1) return fail("start", s);
    if (!runBlocks(MCU_Update_DoUpdate, MCU_Update_IsUpdateFinish, "write")) return false;
    if (const int32_t s = MCU_Update_Check_Start(); s != 1) return fail("check start", s);
    if (!runBlocks(MCU_Update_DoCheck, MCU_Update_IsCheckFinish, "check")) return false;
    if (const int32_t s = MCU_Update_Finish(); s != 1) return fail("finish", s);
    if (const int32_t s = MCU_Update_Reboot(); s != 1) return fail("reboot", s);
    return true;
}

}  // namespace qhn::bench
