#include "update_procedure.h"

#include <cstring>

#include "failure_reasons.h"
#include "mcu_update.h"
#include "serial/serial_port.h"

namespace qhn::cli {

namespace {

constexpr uint32_t kVersionBufferSize = 11;

UpdateOutcome failed(Call call, int32_t status) { return {false, failureReason(call, status)}; }

// Runs one block loop (write or check) until the library reports it finished.
UpdateOutcome runBlocks(Stage stage, Call call, int32_t (*doBlock)(),
                        int32_t (*isFinished)(int32_t*), const UpdateObserver& observer) {
    for (;;) {
        const int32_t status = doBlock();
        if (status != 1) return failed(call, status);
        int32_t percent = 0;
        const bool finished = isFinished(&percent) == 1;
        observer.progress(stage, percent);
        if (finished) return {true, {}};
    }
}

UpdateOutcome updateConnected(const UpdateOptions& options, const UpdateObserver& observer) {
    char version[kVersionBufferSize] = {};
    const int32_t loaded =
        MCU_Update_LoadBinFile(options.imagePath.c_str(), version, kVersionBufferSize);
    if (loaded != 1) return failed(Call::kLoad, loaded);
    if (std::strncmp(version, options.modelTag.c_str(), options.modelTag.size()) != 0) {
        return {false, "the image is not for this model: its version is \"" + std::string(version) +
                           "\", expected one starting with " + options.modelTag};
    }
    observer.info("Image version " + std::string(version));

    observer.progress(Stage::kErase, 10);
    const int32_t erased = MCU_Update_EnterUpdateModeAndEraseFlash();
    if (erased != 1) return failed(Call::kEraseFlash, erased);
    observer.progress(Stage::kErase, 60);
    const int32_t started = MCU_Update_Start();
    if (started != 1) return failed(Call::kStart, started);
    observer.progress(Stage::kErase, 100);

    UpdateOutcome outcome = runBlocks(Stage::kWrite, Call::kWriteBlock, MCU_Update_DoUpdate,
                                      MCU_Update_IsUpdateFinish, observer);
    if (!outcome.ok) return outcome;
    if (options.check) {
        const int32_t checkStarted = MCU_Update_Check_Start();
        if (checkStarted != 1) return failed(Call::kCheckStart, checkStarted);
        outcome = runBlocks(Stage::kCheck, Call::kCheckBlock, MCU_Update_DoCheck,
                            MCU_Update_IsCheckFinish, observer);
        if (!outcome.ok) return outcome;
    }
    const int32_t finished = MCU_Update_Finish();
    if (finished != 1) return failed(Call::kFinish, finished);
    const int32_t rebooted = MCU_Update_Reboot();
    if (rebooted != 1) return failed(Call::kReboot, rebooted);
    return {true, {}};
}

}  // namespace

UpdateOutcome runUpdate(const UpdateOptions& options, const UpdateObserver& observer) {
    int32_t major = 0;
    int32_t minor = 0;
    MCU_Update_Get_DLL_Version(&major, &minor);
    observer.info("MCU update library " + std::to_string(major) + "." + std::to_string(minor) +
                  ", port COM5 (" + serial::devicePathForComName("COM5") + ")");
    const int32_t connected = MCU_Update_Connect();
    if (connected != 1) return failed(Call::kConnect, connected);
    const UpdateOutcome outcome = updateConnected(options, observer);
    MCU_Update_Disconnect();
    return outcome;
}

}  // namespace qhn::cli
