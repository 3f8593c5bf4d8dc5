/* MCU update library: replaces the MCU firmware through its serial bootloader on COM5.
 *
 * Built as QHN6958_MCU_Update and QHN5876_MCU_Update from the same sources. Every function
 * returning int32_t reports 1 for success and anything else for failure. All state (port,
 * receiver thread, loaded image, update and check cursors) is process-wide; call the functions
 * from one controlling thread and call MCU_Update_Disconnect before unloading the library.
 * Unloaded while connected, the library stays loaded on Windows (the receiver thread holds it)
 * and disconnects itself elsewhere; a process may exit while connected.
 *
 * Usual order: Get_DLL_Version, Connect; LoadBinFile; EnterUpdateModeAndEraseFlash; Start;
 * DoUpdate + IsUpdateFinish per block until finished; optionally Check_Start, DoCheck +
 * IsCheckFinish per block; Finish; Reboot; Disconnect.
 *
 * The failure codes are named below, beside each function, as MCU_UPDATE_<FUNCTION>_<REASON>.
 * A value means different things for different functions, so compare a result only with the
 * names of the function that returned it.
 */
#ifndef MCU_UPDATE_H
#define MCU_UPDATE_H

#include <stdint.h>

#ifndef __cplusplus
#include <uchar.h>
#endif

/* Windows linkage: MCU_UPDATE_BUILDING while the library itself is built (export);
 * MCU_UPDATE_IMPORT where the library is linked as a DLL (the DLL's build target sets it for its
 * users); neither where the functions may come from a static library or a test's fake (a call
 * without the import attribute still reaches a DLL, through its import library). */
#if defined(_WIN32)
#if defined(MCU_UPDATE_BUILDING)
#define MCU_UPDATE_API __declspec(dllexport)
#elif defined(MCU_UPDATE_IMPORT)
#define MCU_UPDATE_API __declspec(dllimport)
#else
#define MCU_UPDATE_API
#endif
#define MCU_UPDATE_CALL __stdcall
#else
#define MCU_UPDATE_API __attribute__((visibility("default")))
#define MCU_UPDATE_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Success, for every function returning a status. */
#define MCU_UPDATE_OK 1

/* Stores 1 and 1 when both pointers are non-null; otherwise writes nothing. */
MCU_UPDATE_API void MCU_UPDATE_CALL MCU_Update_Get_DLL_Version(int32_t* major, int32_t* minor);

/* Opens COM5 (115200 8N1) and starts the receiver thread; reconnects when already connected.
 * 1 connected; otherwise one of: */
#define MCU_UPDATE_CONNECT_PORT_UNAVAILABLE (-1)     /* could not be opened or configured */
#define MCU_UPDATE_CONNECT_RECEIVER_NOT_STARTED (-5) /* the receiver thread did not start */
/* the port exists but another program has it open */
#define MCU_UPDATE_CONNECT_PORT_BUSY (-6)
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_Connect(void);

/* Stops the receiver thread, closes the port and releases the loaded image. Harmless when
 * nothing is open. */
MCU_UPDATE_API void MCU_UPDATE_CALL MCU_Update_Disconnect(void);

/* Loads a .BIN image and copies up to 8 characters of its version string (offset 0xFFE0) into
 * version, zero-terminated within versionSize characters. The wide form takes a UTF-16 path and
 * fills a UTF-16 buffer. Only regular files are read; opening never waits for a writer.
 * Loading resets the update and check positions: writing or comparing needs a new Start or
 * Check_Start afterwards.
 * 1 loaded; otherwise one of these, and the version buffer is not written: */
/* the file could not be opened (or path is null); nothing changed */
#define MCU_UPDATE_LOAD_CANNOT_OPEN 0
/* the file holds no bytes; nothing changed */
#define MCU_UPDATE_LOAD_EMPTY_FILE (-1)
/* rewinding the file failed; nothing changed */
#define MCU_UPDATE_LOAD_REWIND_FAILED (-2)
/* no memory for the image; the previous image is released and no image is loaded */
#define MCU_UPDATE_LOAD_NO_MEMORY (-3)
/* the file is larger than the flash of the library's model (a build setting per model,
 * 512 KiB unless changed: the bootloader does not report it); nothing changed */
#define MCU_UPDATE_LOAD_TOO_LARGE (-4)
/* the path names a directory, a FIFO, a device or anything else but a regular file; nothing
 * changed */
#define MCU_UPDATE_LOAD_NOT_A_FILE (-5)
/* the file has 0x10000 bytes or fewer, so no application area to write; nothing changed (but
 * a file that shrinks to that while it is read leaves no image loaded) */
#define MCU_UPDATE_LOAD_TOO_SHORT (-6)
/* reading the file failed, would have waited for data, or gave another number of bytes than
 * the file reports ("Read error" on standard error); no partial image is kept: nothing changed
 * when it failed while sizing the file, else no image is loaded */
#define MCU_UPDATE_LOAD_READ_FAILED (-7)
/* the application area beyond 0x10000 is not a whole number of 1024-byte blocks, which a
 * complete image never has: the file was cut short; nothing changed */
#define MCU_UPDATE_LOAD_PARTIAL_BLOCK (-8)
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_LoadBinFile(const char* path, char* version,
                                                              uint32_t versionSize);
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_LoadBinFile_W(const char16_t* path,
                                                                char16_t* version,
                                                                uint32_t versionSize);

/* Switches the MCU into update mode when needed and erases its flash (can take about 37 s).
 * 1 done; otherwise one of: */
#define MCU_UPDATE_ERASE_MODE_QUERY_FAILED (-1) /* the first update-mode query failed */
#define MCU_UPDATE_ERASE_SWITCH_FAILED (-21)    /* switching into update mode failed */
#define MCU_UPDATE_ERASE_FAILED (-22)           /* the flash erase failed */
/* the guard-word command failed (for example the MCU expects another guard word); the flash
 * was not erased */
#define MCU_UPDATE_ERASE_GUARD_WORD_FAILED (-23)
#define MCU_UPDATE_ERASE_NOT_IN_UPDATE_MODE (-24) /* the MCU does not report update mode */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_EnterUpdateModeAndEraseFlash(void);

/* Starts writing the application area (image offset 0x10000 on) from its first block.
 * 1 started; otherwise: */
#define MCU_UPDATE_START_NO_APPLICATION (-1) /* no image bytes beyond offset 0x10000 */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_Start(void);

/* Writes the next 1024-byte block (a short last block is padded with 0xFF, the erased value).
 * 1 written; otherwise one of the codes below. The protocol carries no sequence numbers, so a
 * reply that comes too late would be taken as the answer to the next write: after a failed
 * write, start a new update from the erase; never send the block again. */
#define MCU_UPDATE_DO_UPDATE_NO_IMAGE (-21)     /* no image loaded */
#define MCU_UPDATE_DO_UPDATE_NOTHING_LEFT (-22) /* finished, or no Start since the load */
#define MCU_UPDATE_DO_UPDATE_REFUSED (-23)      /* the MCU answered but did not accept it */
#define MCU_UPDATE_DO_UPDATE_NO_REPLY (-24)     /* the MCU did not answer in time */
#define MCU_UPDATE_DO_UPDATE_NOT_SENT (-25)     /* the port is closed or could not be written */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_DoUpdate(void);

/* Stores the percentage written in *percent (when non-null); 1 when finished, else 0. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_IsUpdateFinish(int32_t* percent);

/* Starts comparing the application area with the flash. 1 started; otherwise: */
#define MCU_UPDATE_CHECK_START_NO_APPLICATION (-1) /* no image bytes beyond offset 0x10000 */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_Check_Start(void);

/* Reads back and compares the next block (only the bytes the image has). 1 equal; otherwise: */
#define MCU_UPDATE_DO_CHECK_NO_IMAGE (-21)       /* no image loaded */
#define MCU_UPDATE_DO_CHECK_NOTHING_LEFT (-22)   /* finished, or no Check_Start since the load */
#define MCU_UPDATE_DO_CHECK_DIFFERS (-23)        /* the block differs; not advanced */
#define MCU_UPDATE_DO_CHECK_IMAGE_RELEASED (-24) /* the image was released meanwhile */
#define MCU_UPDATE_DO_CHECK_READ_FAILED (-25)    /* the read failed */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_DoCheck(void);

/* Stores the percentage compared in *percent (when non-null); 1 when finished, else 0. */
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_IsCheckFinish(int32_t* percent);

/* Writes the image's version block and completes the update. 1 done; otherwise one of: */
#define MCU_UPDATE_FINISH_COMMAND_FAILED (-1) /* the finish command failed */
#define MCU_UPDATE_FINISH_STATUS_FAILED (-2)  /* the finish status query failed */
/* no image loaded, or writing the version block failed */
#define MCU_UPDATE_FINISH_VERSION_BLOCK_FAILED (-3)
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_Finish(void);

/* Restarts the MCU. 1 acknowledged; otherwise: */
#define MCU_UPDATE_REBOOT_NOT_ACKNOWLEDGED 0
MCU_UPDATE_API int32_t MCU_UPDATE_CALL MCU_Update_Reboot(void);

#ifdef __cplusplus
}
#endif

#endif /* MCU_UPDATE_H */
