/* MCU update library: replaces the MCU firmware through its serial bootloader on COM5.
 *
 * Built as QHN6958_MCU_Update and QHN5876_MCU_Update from the same sources. Every function
 * returning int32_t reports 1 for success and anything else for failure. All state (port,
 * receiver thread, loaded image, update and check cursors) is process-wide; call the functions
 * from one controlling thread and call MCU_Update_Disconnect before unloading the library.
 *
 * Usual order: Get_DLL_Version, Connect; LoadBinFile; EnterUpdateModeAndEraseFlash; Start;
 * DoUpdate + IsUpdateFinish per block until finished; optionally Check_Start, DoCheck +
 * IsCheckFinish per block; Finish; Reboot; Disconnect.
 */
#ifndef MCU_UPDATE_H
#define MCU_UPDATE_H

#include <stdint.h>

#ifndef __cplusplus
#include <uchar.h>
#endif

#if defined(_WIN32)
#if defined(MCU_UPDATE_BUILDING)
#define MCU_UPDATE_API __declspec(dllexport)
#else
#define MCU_UPDATE_API __declspec(dllimport)
#endif
#define MCU_UPDATE_CALL __stdcall
#else
#define MCU_UPDATE_API __attribute__((visibility("default")))
#define MCU_UPDATE_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Stores 1 and 1 when both pointers are non-null; otherwise writes nothing. */
MCU_UPDATE_API void MCU_UPDATE_CALL MCU_Update_Get_DLL_Version(int32_t* major, int32_t* minor);

/* Opens COM5 (115200 8N1) and starts the receiver thread; reconnects when already connected.
 * 1 connected; -1 the port could not be opened or configured; -5 the receiver thread could not
 * be started. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_Connect(void);

/* Stops the receiver thread, closes the port and releases the loaded image. Harmless when
 * nothing is open. */
MCU_UPDATE_API void MCU_UPDATE_CALL MCU_Update_Disconnect(void);

/* Loads a .BIN image and copies up to 8 characters of its version string (offset 0xFFE0) into
 * version, zero-terminated within versionSize characters; the version buffer is left alone for
 * images of 65512 bytes or less. The wide form takes a UTF-16 path and fills a UTF-16 buffer.
 *  1 loaded;
 *  0 the file could not be opened (or path is null); nothing changed;
 * -1 the file holds no bytes; nothing changed;
 * -2 rewinding the file failed; nothing changed;
 * -3 no memory for the image; the previous image is released and no image is loaded;
 * -4 the file is 4 GiB or larger; nothing changed. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_LoadBinFile(const char* path, char* version,
                                                              uint32_t versionSize);
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_LoadBinFile_W(const char16_t* path,
                                                                char16_t* version,
                                                                uint32_t versionSize);

/* Switches the MCU into update mode when needed and erases its flash (can take about 37 s).
 * 1 done; -1 the update-mode query failed; -21 switching into update mode failed; -22 the erase
 * failed; -23 the guard-word command failed; -24 the MCU does not report update mode. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_EnterUpdateModeAndEraseFlash(void);

/* Starts writing the application area (image offset 0x10000 on) from its first block.
 * 1 started; -1 the image has no bytes beyond offset 0x10000. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_Start(void);

/* Writes the next block of up to 1024 bytes. 1 written; -21 no image loaded; -22 nothing left
 * to write; -23 the write failed (the same block is sent again by the next call). */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_DoUpdate(void);

/* Stores the percentage written in *percent (when non-null); 1 when finished, else 0. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_IsUpdateFinish(int32_t* percent);

/* Starts comparing the application area with the flash. 1 started; -1 the image has no bytes
 * beyond offset 0x10000. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_Check_Start(void);

/* Reads back and compares the next block. 1 equal; -21 no image loaded; -22 nothing left to
 * compare; -23 the block differs (not advanced); -24 the image was released meanwhile; -25 the
 * read failed. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_DoCheck(void);

/* Stores the percentage compared in *percent (when non-null); 1 when finished, else 0. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_IsCheckFinish(int32_t* percent);

/* Writes the image's version block and completes the update. 1 done; -1 the finish command
 * failed; -2 the finish status query failed; -3 no image loaded, the image is too short to hold
 * a version block, or writing the version block failed. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_Finish(void);

/* Restarts the MCU. 1 acknowledged; 0 not. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_Reboot(void);

#ifdef __cplusplus
}
#endif

#endif /* MCU_UPDATE_H */
