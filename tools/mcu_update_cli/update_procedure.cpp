/*
 * Runs one firmware update by driving the MCU update library's calls in a fixed order and turning
 * their statuses into an UpdateOutcome. runUpdate hands the load, connect, write and disconnect
 * steps to runUpdateFrame, while an Updater carries the state between them. Loading and the image
 * checks come first and need no port; erase, block writing, the optional check, finish and reboot
 * follow over the connection. Each step returns kUpdated to let the next one run, and another
 * result ends the sequence. Stop requests are honoured up to the finish step.
 */
#include "update_procedure.h"

#include <cstring>
#include <filesystem>

#include "block_loop.h"
#include "failure_reasons.h"
#include "image_description.h"
#include "image_fingerprint.h"
#include "mcu_update/mcu_update.h"
#include "port_choice.h"
#include "printable_text.h"
#include "update_frame.h"

namespace qhn::cli {

namespace {

constexpr uint32_t kVersionBufferSize = 11;
// Bytes before this offset are not counted as application data in the transfer size.
constexpr uint64_t kApplicationOffset = 0x10000;

UpdateOutcome failed(Call call, int32_t status) {
    return {UpdateResult::kFailed, failureReason(call, status)};
}

// The flag says whether the flash may already have been touched: load() passes false, and the
// steps from the erase on pass true.
UpdateOutcome interrupted(bool eraseStarted) { return interruptedOutcome("the MCU", eraseStarted); }

// Also the success value of a single step, which is why callers compare with kUpdated long before
// the whole update is over.
const UpdateOutcome kDone{UpdateResult::kUpdated, {}};

// load() has to succeed before write(): it gives the library its image and sets applicationBytes_,
// which the block loops use. The options and the observer are held by reference and must outlive
// the object.
class Updater {
  public:
    Updater(const UpdateOptions& options, const UpdateObserver& observer)
        : options_(options), observer_(observer) {}

    // Loads the image and checks its model tag, fingerprint and completeness; needs no port.
    UpdateOutcome load() {
        // The one library serves both models: the model's own flash size is checked here, from
        // the size the file system reports (a file that holds another is refused by the load).
        std::error_code error;
        // The error_code overload does not throw. If the size cannot be read, the size check is
        // skipped and the load below gets to report the problem.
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
        // Only the leading characters given by the tag are compared, so with the tag "QH695" a
        // version "QH695103" passes. The version comes from the image file, hence printableText
        // before it is shown.
        if (std::strncmp(version, options_.modelTag.c_str(), options_.modelTag.size()) != 0) {
            return {UpdateResult::kFailed,
                    "the image is not for this model: its version is \"" + printableText(version) +
                        "\", expected one starting with " + options_.modelTag};
        }
        const UpdateOutcome identified =
            identifyImage(options_.imagePath, version, options_.expectSha256, observer_);
        if (identified.result != UpdateResult::kUpdated) return identified;
        applicationBytes_ = applicationSize();
        // The library pads a partial last block, so a cut file would be written and checked
        // without complaint; a complete image always ends on a block boundary.
        const std::string incomplete = incompleteImageWarning(applicationBytes_);
        if (!incomplete.empty()) {
            return {UpdateResult::kFailed, incomplete + "; nothing was written"};
        }
        // Last chance to stop with the flash untouched.
        if (observer_.stopRequested()) return interrupted(false);
        return kDone;
    }

    // The rest of the update over the connected port, one timed step after another.
    UpdateOutcome write() {
        UpdateOutcome outcome = timedStep(observer_, "erase", [this] { return erase(); });
        if (outcome.result != UpdateResult::kUpdated) return outcome;
        // The interrupted outcome is built beforehand and handed to the loop; it says the erase
        // has started, because the old contents may be gone by now.
        outcome = timedStep(observer_, "write", [this] {
            return runBlockLoop(blockLoop("Update", Call::kWriteBlock, MCU_Update_DoUpdate,
                                          MCU_Update_IsUpdateFinish),
                                interrupted(true), observer_);
        });
        if (outcome.result != UpdateResult::kUpdated) return outcome;
        if (options_.check) {
            outcome = timedStep(observer_, "check", [this] { return check(); });
            if (outcome.result != UpdateResult::kUpdated) return outcome;
        }
        // Nothing after this point in write() asks for a stop, so finish and reboot are not split
        // by one.
        if (observer_.stopRequested()) return interrupted(true);
        // Once the version block is written the firmware is complete; the reboot follows
        // whatever happens.
        outcome = timedStep(observer_, "finish", [] {
            const int32_t finished = MCU_Update_Finish();
            return finished == MCU_UPDATE_OK ? kDone : failed(Call::kFinish, finished);
        });
        // The reboot is sent only after a successful finish.
        if (outcome.result != UpdateResult::kUpdated) return outcome;
        return timedStep(observer_, "reboot", [] {
            const int32_t rebooted = MCU_Update_Reboot();
            return rebooted == MCU_UPDATE_OK ? kDone : failed(Call::kReboot, rebooted);
        });
    }

  private:
    UpdateOutcome erase() {
        // The percentages in this step are fixed marks between library calls, not measured
        // progress.
        observer_.progress({"Erase flash", 10});
        const int32_t erased = MCU_Update_EnterUpdateModeAndEraseFlash();
        // Looked at before the status, so a stop requested during the erase is reported as an
        // interruption even if the call also failed.
        if (observer_.stopRequested()) return interrupted(true);
        if (erased != MCU_UPDATE_OK) return failed(Call::kEraseFlash, erased);
        observer_.progress({"Erase flash", 60});
        const int32_t started = MCU_Update_Start();
        if (started != MCU_UPDATE_OK) return failed(Call::kStart, started);
        observer_.progress({"Erase flash", 100});
        return kDone;
    }

    UpdateOutcome check() {
        const int32_t checkStarted = MCU_Update_Check_Start();
        if (checkStarted != MCU_UPDATE_OK) return failed(Call::kCheckStart, checkStarted);
        return runBlockLoop(
            blockLoop("Check", Call::kCheckBlock, MCU_Update_DoCheck, MCU_Update_IsCheckFinish),
            interrupted(true), observer_);
    }

    BlockLoop blockLoop(const char* stage, Call call, int32_t (*doBlock)(),
                        int32_t (*isFinished)(int32_t*)) const {
        // The call is captured by value because the returned BlockLoop is used after this function
        // has ended.
        return {stage, doBlock, isFinished, [call](int32_t status) { return failed(call, status); },
                applicationBytes_};
    }

    // Bytes of the image's application area, for the transfer speed; 0 when unknown.
    uint64_t applicationSize() const {
        std::error_code error;
        const uint64_t size = std::filesystem::file_size(options_.imagePath, error);
        // The comparison guards the unsigned subtraction from wrapping around. A file of 0x18000
        // bytes gives 0x8000, and one of exactly 0x10000 bytes gives 0.
        return !error && size > kApplicationOffset ? size - kApplicationOffset : 0;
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
    // The lambdas below capture this object by reference, so it has to live until runUpdateFrame
    // returns.
    Updater updater(options, observer);
    return runUpdateFrame({[&updater] { return updater.load(); }, MCU_Update_Connect,
                           [](int32_t status) { return failed(Call::kConnect, status); },
                           [&updater] { return updater.write(); }, [] { MCU_Update_Disconnect(); }},
                          observer);
}

}  // namespace qhn::cli
