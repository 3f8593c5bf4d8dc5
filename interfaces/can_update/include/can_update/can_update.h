#pragma once

// Exported interface of the CAN update libraries QHN5876_CAN_Update and QHN6958_CAN_Update.
// Every function returns 1 on success and 0 on failure. All calls come from one thread.

#include <stdint.h>

// Windows linkage: CAN_UPDATE_BUILDING while the library itself is built (export);
// CAN_UPDATE_IMPORT where the library is linked as a DLL (the DLL's build target sets it for its
// users); neither where the functions may come from a static library or a test's fake (a call
// without the import attribute still reaches a DLL, through its import library).
#if defined(_WIN32)
#if defined(CAN_UPDATE_BUILDING)
#define CAN_UPDATE_API __declspec(dllexport)
#elif defined(CAN_UPDATE_IMPORT)
#define CAN_UPDATE_API __declspec(dllimport)
#else
#define CAN_UPDATE_API
#endif
#define CAN_UPDATE_CALL __cdecl
#else
#define CAN_UPDATE_API __attribute__((visibility("default")))
#define CAN_UPDATE_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Channel codes for CAN_Update_Connect.
#define CAN_UPDATE_CHANNEL_CAN1 3
#define CAN_UPDATE_CHANNEL_CAN2 6

// Bit-rate code for CAN_Update_Connect: 6 selects 500 kbit/s, the rate of the module's bus.
#define CAN_UPDATE_BITRATE_500K 6

// Fills the library's version; works in any state.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_Get_DLL_Version(int32_t* major, int32_t* minor);

// Opens the connection to the CAN module on a channel at a bit rate. Fails when already connected.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_Connect(int32_t channel, int32_t bitrateCode);

// Closes the connection; safe when not connected. The loaded image is kept.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_Disconnect(void);

// Reads and validates a CAN image file and keeps it for the update; works without a connection.
// Copies the image's version text into `version`, zero-terminated within `versionSize` bytes.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_LoadBinFile(const char* path, char* version,
                                                              uint32_t versionSize);

// Switches the connected module into update mode and erases its flash.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_EnterUpdateModeAndEraseFlash(void);

// Begins the transfer of the loaded image into the freshly erased flash.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_Update_Start(void);

// Transfers the next part of the image.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_Update(void);

// Writes the transfer progress (0..100) to *percent; returns 1 once the whole image is written.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_IsUpdateFinish(int32_t* percent);

// Begins verification of the written flash against the image file, read again from disk.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_Check_Start(void);

// Verifies the next part of the flash; fails on the first difference.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_Check(void);

// Writes the verify progress (0..100) to *percent; returns 1 once the whole flash verified good.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_IsCheckFinish(int32_t* percent);

// Makes the module leave update mode and run the new firmware; needs the whole image written.
CAN_UPDATE_API int32_t CAN_UPDATE_CALL CAN_Update_Update_Finish(void);

#ifdef __cplusplus
}
#endif
