#include "update_procedure.h"

#include <cstring>
#include <filesystem>

#include "failure_reasons.h"
#include "image_description.h"
#include "image_fingerprint.h"
#include "mcu_protocol/image_layout.h"
#include "mcu_update/mcu_update.h"
#include "port_choice.h"
#include "printable_text.h"
#include "update_driver.h"

namespace qhn::cli {

namespace {

constexpr uint32_t kVersionBufferSize = 11;

DriverCall libraryCall(int32_t (*function)(), Call call) {
    return {function, [call](int32_t status) { return failureReason(call, status); }};
}

// The library's load status for a file the tool could not read, for the same line.
int32_t loadStatusOf(files::ReadOutcome outcome) {
    switch (outcome) {
        case files::ReadOutcome::kNotRegularFile:
            return MCU_UPDATE_LOAD_NOT_A_FILE;
        case files::ReadOutcome::kTooLarge:
            return MCU_UPDATE_LOAD_TOO_LARGE;
        case files::ReadOutcome::kReadFailed:
            return MCU_UPDATE_LOAD_READ_FAILED;
        case files::ReadOutcome::kRead:
        case files::ReadOutcome::kCannotOpen:
            break;
    }
    return MCU_UPDATE_LOAD_CANNOT_OPEN;
}

// Reads the image once into a private copy, which the library loads (refusing a cut one), and
// checks its model tag and fingerprint; needs no port.
UpdateOutcome loadImage(const UpdateOptions& options, const UpdateObserver& observer,
                        StagedImage& staged, uint64_t& applicationBytes) {
    // The one library serves both models: the model's own flash size is checked here.
    std::error_code error;
    const uint64_t fileBytes = std::filesystem::file_size(options.imagePath, error);
    if (!error && fileBytes > options.flashBytes) {
        return {UpdateResult::kFailed, "the image (" + std::to_string(fileBytes) +
                                           " bytes) is larger than the MCU's flash (" +
                                           std::to_string(options.flashBytes) + " bytes)"};
    }
    staged = stageImage(options.imagePath, options.flashBytes);
    if (staged.outcome != files::ReadOutcome::kRead) {
        return {UpdateResult::kFailed, failureReason(Call::kLoad, loadStatusOf(staged.outcome))};
    }
    if (!staged.copy) {
        return {UpdateResult::kFailed,
                "the image could not be copied for the library: " + staged.copyFailure};
    }
    applicationBytes =
        staged.bytes > mcu::kApplicationOffset ? staged.bytes - mcu::kApplicationOffset : 0;
    char version[kVersionBufferSize] = {};
    const int32_t loaded =
        MCU_Update_LoadBinFile(staged.copy->path().c_str(), version, kVersionBufferSize);
    // The library refuses a cut image; the file's size tells how far it is cut.
    const std::string incomplete = incompleteImageWarning(applicationBytes);
    if (loaded == MCU_UPDATE_LOAD_PARTIAL_BLOCK && !incomplete.empty()) {
        return {UpdateResult::kFailed, incomplete + "; nothing was written"};
    }
    if (loaded != MCU_UPDATE_OK) return {UpdateResult::kFailed, failureReason(Call::kLoad, loaded)};
    if (std::strncmp(version, options.modelTag.c_str(), options.modelTag.size()) != 0) {
        return {UpdateResult::kFailed, "the image is not for this model: its version is \"" +
                                           printableText(version) +
                                           "\", expected one starting with " + options.modelTag};
    }
    return identifyImage(staged, version, options.expectSha256, observer);
}

}  // namespace

UpdateOutcome runUpdate(const UpdateOptions& options, const UpdateObserver& observer) {
    int32_t major = 0;
    int32_t minor = 0;
    MCU_Update_Get_DLL_Version(&major, &minor);
    observer.info("MCU update library " + std::to_string(major) + "." + std::to_string(minor) +
                  ", port " + portDescription());
    StagedImage staged;
    UpdateDriver driver{
        "the MCU",
        [&](uint64_t& transferBytes) {
            return loadImage(options, observer, staged, transferBytes);
        },
        libraryCall(MCU_Update_Connect, Call::kConnect),
        libraryCall(MCU_Update_EnterUpdateModeAndEraseFlash, Call::kEraseFlash),
        libraryCall(MCU_Update_Start, Call::kStart),
        {{"write",
          "Update",
          {},
          libraryCall(MCU_Update_DoUpdate, Call::kWriteBlock),
          MCU_Update_IsUpdateFinish}},
        libraryCall(MCU_Update_Finish, Call::kFinish),
        libraryCall(MCU_Update_Reboot, Call::kReboot),
        MCU_Update_Disconnect,
    };
    if (options.check) {
        driver.passes.push_back(
            {"check", "Check", libraryCall(MCU_Update_Check_Start, Call::kCheckStart),
             libraryCall(MCU_Update_DoCheck, Call::kCheckBlock), MCU_Update_IsCheckFinish});
    }
    return driveUpdate(driver, observer);
}

}  // namespace qhn::cli
