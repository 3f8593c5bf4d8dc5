#pragma once

#include <string_view>

#include "can_update/can_update_sim_control.h"

namespace qhn::can_sim {

// The exported name of each function the stand-in simulates, for the call log and fault plans.
inline constexpr const char* kFunctionNames[CAN_SIM_FUNCTION_COUNT] = {
    "CAN_Update_Get_DLL_Version",
    "CAN_Update_Connect",
    "CAN_Update_Disconnect",
    "CAN_Update_LoadBinFile",
    "CAN_Update_EnterUpdateModeAndEraseFlash",
    "CAN_Update_Update_Start",
    "CAN_Update_Update",
    "CAN_Update_IsUpdateFinish",
    "CAN_Update_Check_Start",
    "CAN_Update_Check",
    "CAN_Update_IsCheckFinish",
    "CAN_Update_Update_Finish",
};

// The function of that exported name; CAN_SIM_FUNCTION_COUNT when there is none.
constexpr CanSimFunction findFunction(std::string_view name) {
    for (int i = 0; i < CAN_SIM_FUNCTION_COUNT; ++i) {
        if (name == kFunctionNames[i]) return static_cast<CanSimFunction>(i);
    }
    return CAN_SIM_FUNCTION_COUNT;
}

}  // namespace qhn::can_sim
