// The exported C functions: thin wrappers over the process-wide library instance.
#include <memory>

#include "mcu_update/mcu_update.h"
#include "mcu_update_library.h"
#include "process/process_wide.h"

namespace {

// The process-wide library, made when the library is loaded, for images that fit the flash of
// this library's model (a build setting: the bootloader does not report it). Destroying it at
// unload closes the port and stops a receiver thread the host left running (on Windows none can be
// left there: the receiver keeps the library loaded).
const qhn::process::ProcessWide<qhn::mcu::McuUpdateLibrary> library(
    std::make_unique<qhn::mcu::McuUpdateLibrary>(qhn::mcu::realLibraryConfig(QHN_MCU_FLASH_BYTES)));

}  // namespace

extern "C" {

void MCU_UPDATE_CALL MCU_Update_Get_DLL_Version(int32_t* major, int32_t* minor) {
    if (major == nullptr || minor == nullptr) return;
    *major = 1;
    *minor = 1;
}

static_assert(qhn::mcu::kPortUnavailable == MCU_UPDATE_CONNECT_PORT_UNAVAILABLE &&
                  qhn::mcu::kReceiverNotStarted == MCU_UPDATE_CONNECT_RECEIVER_NOT_STARTED &&
                  qhn::mcu::kPortBusy == MCU_UPDATE_CONNECT_PORT_BUSY,
              "the link's connect results are the public codes");

int32_t MCU_UPDATE_CALL MCU_Update_Connect(void) { return library->link.connect(); }

void MCU_UPDATE_CALL MCU_Update_Disconnect(void) { library->disconnect(); }

int32_t MCU_UPDATE_CALL MCU_Update_LoadBinFile(const char* path, char* version,
                                               uint32_t versionSize) {
    return library->image.load(path, version, versionSize);
}

int32_t MCU_UPDATE_CALL MCU_Update_LoadBinFile_W(const char16_t* path, char16_t* version,
                                                 uint32_t versionSize) {
    return library->image.loadWide(path, version, versionSize);
}

int32_t MCU_UPDATE_CALL MCU_Update_EnterUpdateModeAndEraseFlash(void) {
    return library->procedure.enterUpdateModeAndEraseFlash();
}

int32_t MCU_UPDATE_CALL MCU_Update_Start(void) { return library->procedure.startUpdate(); }

int32_t MCU_UPDATE_CALL MCU_Update_DoUpdate(void) { return library->procedure.updateBlock(); }

int32_t MCU_UPDATE_CALL MCU_Update_IsUpdateFinish(int32_t* percent) {
    return library->procedure.updateProgress(percent);
}

int32_t MCU_UPDATE_CALL MCU_Update_Check_Start(void) { return library->procedure.startCheck(); }

int32_t MCU_UPDATE_CALL MCU_Update_DoCheck(void) { return library->procedure.checkBlock(); }

int32_t MCU_UPDATE_CALL MCU_Update_IsCheckFinish(int32_t* percent) {
    return library->procedure.checkProgress(percent);
}

int32_t MCU_UPDATE_CALL MCU_Update_Finish(void) { return library->procedure.finish(); }

int32_t MCU_UPDATE_CALL MCU_Update_Reboot(void) { return library->procedure.reboot(); }

}  // extern "C"
