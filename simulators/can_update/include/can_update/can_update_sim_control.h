#pragma once

// Control interface of the simulated CAN module behind the CAN update libraries, for tests and
// demos. Not part of the CAN update interface: a program under test uses can_update.h only.

#include <stdint.h>

#include "can_update/can_update.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum CanSimFunction {
    CAN_SIM_GET_DLL_VERSION,
    CAN_SIM_CONNECT,
    CAN_SIM_DISCONNECT,
    CAN_SIM_LOAD_BIN_FILE,
    CAN_SIM_ENTER_UPDATE_MODE_AND_ERASE_FLASH,
    CAN_SIM_UPDATE_START,
    CAN_SIM_UPDATE,
    CAN_SIM_IS_UPDATE_FINISH,
    CAN_SIM_CHECK_START,
    CAN_SIM_CHECK,
    CAN_SIM_IS_CHECK_FINISH,
    CAN_SIM_UPDATE_FINISH,
    CAN_SIM_FUNCTION_COUNT
} CanSimFunction;

// Count for CAN_Sim_FailCalls: every call fails until the failure is cleared.
#define CAN_SIM_FAIL_ALWAYS (-1)

// Longest firmware version text of the module, without the terminating zero.
#define CAN_SIM_VERSION_CHARS 10

typedef struct CanSimModuleState {
    int32_t connectedChannel;  // channel code while connected, 0 when not
    int32_t inUpdateMode;      // 1 while the module runs its updater, 0 while it runs firmware
    char firmwareVersion[CAN_SIM_VERSION_CHARS + 1];  // version of the firmware it runs
} CanSimModuleState;

// Back to the start: disconnected, no image, module running its factory firmware, no failures
// planned, empty call log, automatic step count, step delay from QHN_CAN_SIM_STEP_MS.
CAN_UPDATE_API void CAN_Sim_Reset(void);

// Makes the next `count` calls of `function` fail (return 0 without effect), or all of them with
// CAN_SIM_FAIL_ALWAYS; 0 clears the plan.
CAN_UPDATE_API void CAN_Sim_FailCalls(CanSimFunction function, int32_t count);

// Number of Update (and of Check) calls a transfer takes from the next Update_Start on;
// 0 restores the automatic count of one step per started KiB of payload.
CAN_UPDATE_API void CAN_Sim_SetTransferSteps(int32_t steps);

// Time each Update and Check step takes, in milliseconds. The environment variable
// QHN_CAN_SIM_STEP_MS sets it at load and reset; default 0.
CAN_UPDATE_API void CAN_Sim_SetStepDelayMs(int32_t ms);

// Lines the call log keeps; older lines are dropped and counted.
#define CAN_SIM_CALL_LOG_CAPACITY 10000

// The call log: one line per CAN_Update_* call, in call order, like
//   CAN_Update_Connect(3, 6) -> 1
//   CAN_Update_LoadBinFile("/tmp/a.BIN", &"ZC264_5876", 11) -> 1
//   CAN_Update_IsUpdateFinish(&40) -> 0
// A pointer argument shows as & followed by what it holds when the call returns, or NULL.
// It holds the most recent CAN_SIM_CALL_LOG_CAPACITY calls; line 0 is the oldest kept.
CAN_UPDATE_API int32_t CAN_Sim_CallCount(void);

// Number of calls dropped from the front of the log since the last reset or clear.
CAN_UPDATE_API int64_t CAN_Sim_DroppedCallCount(void);

// Copies line `index` zero-terminated into `text` (truncated to `size`); returns the line's full
// length, or -1 when there is no such line.
CAN_UPDATE_API int32_t CAN_Sim_GetCall(int32_t index, char* text, uint32_t size);

CAN_UPDATE_API void CAN_Sim_ClearCallLog(void);

// Inverts the byte at `offset` of the module's flash; returns 1, or 0 when nothing is stored
// there.
CAN_UPDATE_API int32_t CAN_Sim_CorruptFlash(uint32_t offset);

CAN_UPDATE_API void CAN_Sim_GetModuleState(CanSimModuleState* state);

#ifdef __cplusplus
}
#endif
