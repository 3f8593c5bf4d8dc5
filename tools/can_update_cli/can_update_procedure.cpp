/*
 * Drives one firmware update as a chain of steps that each return an UpdateOutcome, where kUpdated
 * means go on and any other result ends the chain. runCanUpdate hands load, connect, write and
 * disconnect to runUpdateFrame as callbacks. load() needs no channel and leaves behind the payload
 * size that the block loops use; write() then erases, writes, verifies and finishes. The library
 * calls take no handle, so the loaded image and the open channel are state inside the library, and
 * the calls depend on this order. From the erase call on, a stop is reported as leaving the module
 * without complete firmware.
 */
#include "can_update_procedure.h"

#include <cstring>
#include <filesystem>

#include "block_loop.h"
#include "can_image_layout.h"
#include "can_update/can_update.h"
#include "image_fingerprint.h"
#include "printable_text.h"
#include "update_frame.h"

namespace qhn::cli {

namespace {

// Ten characters and the terminating null, which is just what a version such as "ZC264_5876"
// needs.
constexpr uint32_t kVersionBufferSize = 11;

// Single steps return this too, so in the middle of an update kUpdated says only that the step
// passed.
const UpdateOutcome kDone{UpdateResult::kUpdated, {}};

UpdateOutcome failed(const std::string& reason) { return {UpdateResult::kFailed, reason}; }

// Pass false only while the flash is untouched: the flag decides whether the user is told that the
// module needs a new update.
UpdateOutcome interrupted(bool eraseStarted) {
    return interruptedOutcome("the CAN module", eraseStarted);
}

// A library call of the update: 1 is success, anything else the failure named.
UpdateOutcome called(int32_t status, const char* failure) {
    return status == 1 ? kDone : failed(failure);
}

// Keeps references to the options and the observer, so both must outlive it. load() has to succeed
// before write(), which works on the image the library then holds.
class CanUpdater {
  public:
    CanUpdater(const CanUpdateOptions& options, const UpdateObserver& observer)
        : options_(options), observer_(observer) {}

    // Loads the image and checks its model tag and fingerprint; needs no connection.
    UpdateOutcome load() {
        char version[kVersionBufferSize] = {};
        if (CAN_Update_LoadBinFile(options_.imagePath.c_str(), version, kVersionBufferSize) != 1) {
            return failed(
                "loading the image failed: the file is missing, unreadable or no valid CAN "
                "image (its header, length or CRC-32 is wrong)");
        }
        // sizeof counts the terminating null, so one is taken off and five characters are
        // compared: "ZC264_5876" passes, "QH695_CAN" differs at the first. A version shorter than
        // the tag differs at its null.
        if (std::strncmp(version, kCanModelTag, sizeof kCanModelTag - 1) != 0) {
            return failed("the image is not for the CAN module: its version is \"" +
                          printableText(version) + "\", expected one starting with " +
                          kCanModelTag);
        }
        // An unexpected fingerprint ends the update here, while the channel is still closed.
        const UpdateOutcome identified =
            identifyImage(options_.imagePath, version, options_.expectSha256, observer_);
        if (identified.result != UpdateResult::kUpdated) return identified;
        // With an error code file_size does not throw. A size that cannot be read becomes 0 and
        // does not fail the update, as it only serves the transfer speed.
        std::error_code error;
        const uint64_t fileBytes = std::filesystem::file_size(options_.imagePath, error);
        payloadBytes_ = error ? 0 : canPayloadBytes(fileBytes);
        if (observer_.stopRequested()) return interrupted(false);
        return kDone;
    }

    // The rest of the update over the open channel, one timed step after another.
    UpdateOutcome write() {
        UpdateOutcome outcome = timedStep(observer_, "erase", [this] { return erase(); });
        if (outcome.result != UpdateResult::kUpdated) return outcome;
        // The outcome for a stop is built beforehand and handed to the loop, which returns it when
        // a stop is requested between blocks.
        outcome = timedStep(observer_, "write", [this] {
            return runBlockLoop(blockLoop("Update", CAN_Update_Update, CAN_Update_IsUpdateFinish,
                                          "writing the image failed: the module did not take a "
                                          "part of the image"),
                                interrupted(true), observer_);
        });
        if (outcome.result != UpdateResult::kUpdated) return outcome;
        outcome = timedStep(observer_, "verify", [this] { return verify(); });
        if (outcome.result != UpdateResult::kUpdated) return outcome;
        // The last chance to stop. The image is verified but not yet accepted by the module, so
        // the outcome is still that of a started erase.
        if (observer_.stopRequested()) return interrupted(true);
        return timedStep(observer_, "finish", [] {
            return called(CAN_Update_Update_Finish(),
                          "finishing the update failed: the module did not accept the written "
                          "image as complete");
        });
    }

  private:
    // The percentages are fixed marks around two library calls, not measured progress.
    UpdateOutcome erase() {
        observer_.progress({"Erase flash", 10});
        const int32_t erased = CAN_Update_EnterUpdateModeAndEraseFlash();
        // Asked before the status is looked at, so a stop during the erase is reported as a stop
        // even if the call failed as well.
        if (observer_.stopRequested()) return interrupted(true);
        if (erased != 1) {
            return failed("entering update mode and erasing the flash failed");
        }
        observer_.progress({"Erase flash", 60});
        // Part of the erase step: when this call fails, the step reported as failed is "erase",
        // not "write".
        const UpdateOutcome started = called(CAN_Update_Update_Start(),
                                             "starting the update failed: the module did not "
                                             "take the image's length, CRC-32 and version");
        if (started.result == UpdateResult::kUpdated) observer_.progress({"Erase flash", 100});
        return started;
    }

    UpdateOutcome verify() {
        const UpdateOutcome started = called(CAN_Update_Check_Start(),
                                             "starting the verification failed: the image file "
                                             "could not be read again, or it changed on disk");
        if (started.result != UpdateResult::kUpdated) return started;
        return runBlockLoop(blockLoop("Verify", CAN_Update_Check, CAN_Update_IsCheckFinish,
                                      "verifying the image failed: the module's flash differs "
                                      "from the image"),
                            interrupted(true), observer_);
    }

    // The returned loop keeps the failure pointer, not a copy of the text, so callers pass string
    // literals. The library's status is dropped from the message.
    BlockLoop blockLoop(const char* stage, int32_t (*doBlock)(), int32_t (*isFinished)(int32_t*),
                        const char* failure) const {
        return {stage, doBlock, isFinished, [failure](int32_t) { return failed(failure); },
                payloadBytes_};
    }

    const CanUpdateOptions& options_;
    const UpdateObserver& observer_;
    // 0 stands for unknown, also when the file size could not be read.
    uint64_t payloadBytes_ = 0;
};

}  // namespace

// The library version is reported before the image is loaded, so it shows even when loading fails.
UpdateOutcome runCanUpdate(const CanUpdateOptions& options, const UpdateObserver& observer) {
    int32_t major = 0;
    int32_t minor = 0;
    CAN_Update_Get_DLL_Version(&major, &minor);
    observer.info("CAN update library " + std::to_string(major) + "." + std::to_string(minor) +
                  ", channel " + options.channelName);
    CanUpdater updater(options, observer);
    const std::string connectFailure = "connecting to the CAN module on " + options.channelName +
                                       " failed: the channel could not be opened at 500 kbit/s";
    // The callbacks refer to locals of this function, so they may run only until runUpdateFrame
    // returns.
    return runUpdateFrame(
        {[&updater] { return updater.load(); },
         [&options] { return CAN_Update_Connect(options.channel, CAN_UPDATE_BITRATE_500K); },
         [&connectFailure](int32_t) { return failed(connectFailure); },
         [&updater] { return updater.write(); }, [] { CAN_Update_Disconnect(); }},
        observer);
}

}  // namespace qhn::cli
