/*
 * Lays the CAN module's update out as an UpdateDriver, a table of library calls that each carry
 * their own failure text, and leaves driveUpdate to run it. loadImage is the first entry and needs
 * no connection: it stages a private copy, has the library load it, then checks the model tag and
 * the fingerprint. Any outcome from it other than kUpdated ends the update with the channel still
 * unopened.
 */
#include "can_update_procedure.h"

#include <cstring>

#include "can_image_layout.h"
#include "can_update/can_update.h"
#include "image_fingerprint.h"
#include "printable_text.h"
#include "update_driver.h"

namespace qhn::cli {

namespace {

// Room for a ten-character version such as ZC264_5876 and its terminator.
constexpr uint32_t kVersionBufferSize = 11;

// Within the load step kUpdated means only that nothing failed; identifyImage reports in the same
// way.
const UpdateOutcome kLoaded{UpdateResult::kUpdated, {}};

UpdateOutcome failed(const std::string& reason) { return {UpdateResult::kFailed, reason}; }

// A call of the library: any status but 1 is the failure named.
DriverCall libraryCall(std::function<int32_t()> function, std::string failure) {
    // The status is ignored because each call has a single failure text, which the inner lambda
    // keeps as its own copy.
    return {std::move(function), [failure](int32_t) { return failure; }};
}

// Reads the image once into a private copy, which the library loads (and reads again to verify
// the module), and checks its model tag and fingerprint; needs no connection.
UpdateOutcome loadImage(const CanUpdateOptions& options, const UpdateObserver& observer,
                        StagedImage& staged, uint64_t& payloadBytes) {
    const std::string loadFailure =
        "loading the image failed: the file is missing, unreadable or no valid CAN image (its "
        "header, length or CRC-32 is wrong)";
    staged = stageImage(options.imagePath, kLargestCanImageBytes);
    if (staged.outcome != files::ReadOutcome::kRead) return failed(loadFailure);
    // The file was read but has no copy, so the trouble lies with the copying and the reason for
    // it is passed on.
    if (!staged.copy) {
        return failed("the image could not be copied for the library: " + staged.copyFailure);
    }
    char version[kVersionBufferSize] = {};
    if (CAN_Update_LoadBinFile(staged.copy->path().c_str(), version, kVersionBufferSize) != 1) {
        return failed(loadFailure);
    }
    // The length leaves out the tag's terminator, so five characters are compared: ZC264_5876
    // passes and QH695_CAN does not.
    if (std::strncmp(version, kCanModelTag, sizeof kCanModelTag - 1) != 0) {
        return failed("the image is not for the CAN module: its version is \"" +
                      printableText(version) + "\", expected one starting with " + kCanModelTag);
    }
    const UpdateOutcome identified = identifyImage(staged, version, options.expectSha256, observer);
    if (identified.result != UpdateResult::kUpdated) return identified;
    // Set only once every check has passed; a file of 3096 bytes counts as 3072 bytes of payload.
    payloadBytes = canPayloadBytes(staged.bytes);
    return kLoaded;
}

}  // namespace

UpdateOutcome runCanUpdate(const CanUpdateOptions& options, const UpdateObserver& observer) {
    int32_t major = 0;
    int32_t minor = 0;
    CAN_Update_Get_DLL_Version(&major, &minor);
    observer.info("CAN update library " + std::to_string(major) + "." + std::to_string(minor) +
                  ", channel " + options.channelName);
    // Must outlive driveUpdate: the load step fills it by reference, and the library reads the
    // private copy again when the verification starts.
    StagedImage staged;
    // The entries go by position. CAN_Update_Update_Start has a place of its own ahead of the
    // stages, so the write stage's start entry is empty, while the verify stage names
    // CAN_Update_Check_Start there.
    const UpdateDriver driver{
        "the CAN module",
        [&](uint64_t& payloadBytes) { return loadImage(options, observer, staged, payloadBytes); },
        libraryCall(
            [&options] { return CAN_Update_Connect(options.channel, CAN_UPDATE_BITRATE_500K); },
            "connecting to the CAN module on " + options.channelName +
                " failed: the channel could not be opened at 500 kbit/s"),
        libraryCall(CAN_Update_EnterUpdateModeAndEraseFlash,
                    "entering update mode and erasing the flash failed"),
        libraryCall(CAN_Update_Update_Start,
                    "starting the update failed: the module did not take the image's length, "
                    "CRC-32 and version"),
        {{"write",
          "Update",
          {},
          libraryCall(CAN_Update_Update,
                      "writing the image failed: the module did not take a part of the image"),
          CAN_Update_IsUpdateFinish},
         {"verify", "Verify",
          libraryCall(CAN_Update_Check_Start,
                      "starting the verification failed: the image file could not be read "
                      "again, or it changed on disk"),
          libraryCall(CAN_Update_Check,
                      "verifying the image failed: the module's flash differs from the image"),
          CAN_Update_IsCheckFinish}},
        libraryCall(CAN_Update_Update_Finish,
                    "finishing the update failed: the module did not accept the written image "
                    "as complete"),
        {},
        CAN_Update_Disconnect,
    };
    return driveUpdate(driver, observer);
}

}  // namespace qhn::cli
