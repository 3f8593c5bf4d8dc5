#include "update_procedure.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "console.h"
#include "failure_reasons.h"
#include "mcu_update/mcu_update.h"
#include "printable_text.h"
#include "stop_signals.h"

namespace qhn::cli {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kVersionBufferSize = 11;
constexpr uint64_t kBlockBytes = 1024;
constexpr uint64_t kApplicationOffset = 0x10000;

UpdateOutcome failed(Call call, int32_t status) {
    return {UpdateResult::kFailed, failureReason(call, status)};
}

UpdateOutcome interrupted(bool eraseStarted) {
    return {UpdateResult::kInterrupted,
            eraseStarted
                ? "interrupted after the flash erase began: the MCU has no complete "
                  "firmware now and needs a new update before it can run"
                : "interrupted before the flash erase: the MCU still has its old firmware"};
}

const UpdateOutcome kDone{UpdateResult::kUpdated, {}};

// One block loop (write or check) through the library, reporting progress and speed.
struct BlockLoop {
    Stage stage;
    Call call;
    int32_t (*doBlock)();
    int32_t (*isFinished)(int32_t*);
};

class Updater {
  public:
    Updater(const UpdateOptions& options, const UpdateObserver& observer)
        : options_(options), observer_(observer) {}

    // Loads the image and checks its model tag; needs no port.
    UpdateOutcome load() {
        // The one library serves both models: the model's own flash size is checked here, from
        // the size the file system reports (a file that holds another is refused by the load).
        std::error_code error;
        const uint64_t imageBytes = std::filesystem::file_size(options_.imagePath, error);
        if (!error && imageBytes > options_.flashBytes) {
            return {UpdateResult::kFailed, "the image (" + std::to_string(imageBytes) +
                                               " bytes) is larger than the MCU's flash (" +
                                               std::to_string(options_.flashBytes) + " bytes)"};
        }
        char version[kVersionBufferSize] = {};
        const int32_t loaded =
            MCU_Update_LoadBinFile(options_.imagePath.c_str(), version, kVersionBufferSize);
        if (loaded != MCU_UPDATE_OK) return failed(Call::kLoad, loaded);
        const std::string shownVersion = printableText(version);
        if (std::strncmp(version, options_.modelTag.c_str(), options_.modelTag.size()) != 0) {
            return {UpdateResult::kFailed, "the image is not for this model: its version is \"" +
                                               shownVersion + "\", expected one starting with " +
                                               options_.modelTag};
        }
        observer_.info("Image version " + shownVersion);
        applicationBytes_ = applicationSize();
        if (observer_.stopRequested()) return interrupted(false);
        return kDone;
    }

    // The rest of the update over the connected port.
    UpdateOutcome write() {
        observer_.progress({Stage::kErase, 10});
        const int32_t erased = MCU_Update_EnterUpdateModeAndEraseFlash();
        if (observer_.stopRequested()) return interrupted(true);
        if (erased != MCU_UPDATE_OK) return failed(Call::kEraseFlash, erased);
        observer_.progress({Stage::kErase, 60});
        const int32_t started = MCU_Update_Start();
        if (started != MCU_UPDATE_OK) return failed(Call::kStart, started);
        observer_.progress({Stage::kErase, 100});

        UpdateOutcome outcome = runBlocks(
            {Stage::kWrite, Call::kWriteBlock, MCU_Update_DoUpdate, MCU_Update_IsUpdateFinish});
        if (outcome.result != UpdateResult::kUpdated) return outcome;
        if (options_.check) {
            const int32_t checkStarted = MCU_Update_Check_Start();
            if (checkStarted != MCU_UPDATE_OK) return failed(Call::kCheckStart, checkStarted);
            outcome = runBlocks(
                {Stage::kCheck, Call::kCheckBlock, MCU_Update_DoCheck, MCU_Update_IsCheckFinish});
            if (outcome.result != UpdateResult::kUpdated) return outcome;
        }
        if (observer_.stopRequested()) return interrupted(true);
        // Once the version block is written the firmware is complete; the reboot follows
        // whatever happens.
        const int32_t finished = MCU_Update_Finish();
        if (finished != MCU_UPDATE_OK) return failed(Call::kFinish, finished);
        const int32_t rebooted = MCU_Update_Reboot();
        if (rebooted != MCU_UPDATE_OK) return failed(Call::kReboot, rebooted);
        return kDone;
    }

  private:
    // Bytes of the image's application area, for the transfer speed; 0 when unknown.
    uint64_t applicationSize() const {
        std::error_code error;
        const uint64_t size = std::filesystem::file_size(options_.imagePath, error);
        return !error && size > kApplicationOffset ? size - kApplicationOffset : 0;
    }

    UpdateOutcome runBlocks(const BlockLoop& loop) {
        const Clock::time_point start = Clock::now();
        for (uint64_t blocks = 1;; ++blocks) {
            if (observer_.stopRequested()) return interrupted(true);
            const int32_t status = loop.doBlock();
            if (status != MCU_UPDATE_OK) return failed(loop.call, status);
            int32_t percent = 0;
            const bool finished = loop.isFinished(&percent) == 1;
            const uint64_t bytes = std::min(blocks * kBlockBytes, applicationBytes_);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            observer_.progress({loop.stage, percent, seconds > 0 ? bytes / seconds : 0});
            if (finished) return kDone;
        }
    }

    const UpdateOptions& options_;
    const UpdateObserver& observer_;
    uint64_t applicationBytes_ = 0;
};

}  // namespace

UpdateOutcome runUpdate(const UpdateOptions& options, const UpdateObserver& observer) {
    int32_t major = 0;
    int32_t minor = 0;
    MCU_Update_Get_DLL_Version(&major, &minor);
    observer.info("MCU update library " + std::to_string(major) + "." + std::to_string(minor) +
                  ", port " + portDescription());
    // The image is loaded and checked before the port is opened: a file that cannot be used
    // never holds the port, and the MCU is not touched for it.
    Updater updater(options, observer);
    const UpdateOutcome loaded = updater.load();
    if (loaded.result != UpdateResult::kUpdated) return loaded;
    int32_t connected = 0;
    {
        // The receiver thread started here must leave the stop signals to this thread.
        const StopSignalsDeferred deferred;
        connected = MCU_Update_Connect();
    }
    if (connected != MCU_UPDATE_OK) return failed(Call::kConnect, connected);
    const UpdateOutcome outcome = updater.write();
    MCU_Update_Disconnect();
    return outcome;
}

}  // namespace qhn::cli
