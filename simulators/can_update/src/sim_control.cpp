// The CAN_Sim_* control functions for tests and demos.

#include <algorithm>
#include <cstring>

#include "can_update/can_update_sim_control.h"
#include "simulator.h"

namespace {

using qhn::can_sim::Simulator;
using qhn::can_sim::SimulatorState;

}  // namespace

extern "C" {

// Drops the connection, loaded image, module contents, planned failures and log together, since
// they all live in one state object.
void CAN_Sim_Reset(void) { Simulator::instance().reset(); }

// Replaces the function's earlier plan rather than adding to it; a count of 0 cancels it.
void CAN_Sim_FailCalls(CanSimFunction function, int32_t count) {
    Simulator::instance().access([&](SimulatorState& state) { state.faults.set(function, count); });
}

// A transfer already started keeps its step count, which is fixed when the update starts.
void CAN_Sim_SetTransferSteps(int32_t steps) {
    Simulator::instance().access(
        [&](SimulatorState& state) { state.session.setTransferSteps(steps); });
}

void CAN_Sim_SetStepDelayMs(int32_t ms) {
    Simulator::instance().access(
        [&](SimulatorState& state) { state.stepDelayMs = qhn::can_sim::clampStepDelayMs(ms); });
}

// Counts the lines still held, not those dropped when the log was full.
int32_t CAN_Sim_CallCount(void) {
    return Simulator::instance().access(
        [](SimulatorState& state) { return static_cast<int32_t>(state.log.lines().size()); });
}

int64_t CAN_Sim_DroppedCallCount(void) {
    return Simulator::instance().access(
        [](SimulatorState& state) { return static_cast<int64_t>(state.log.dropped()); });
}

// Returns the line's full length even if the text was cut, so a caller can pass a null buffer to
// learn the size needed. The length excludes the terminator.
int32_t CAN_Sim_GetCall(int32_t index, char* text, uint32_t size) {
    return Simulator::instance().access([&](SimulatorState& state) {
        const auto& lines = state.log.lines();
        if (index < 0 || static_cast<size_t>(index) >= lines.size()) {
            return -1;
        }
        const std::string& line = lines[static_cast<size_t>(index)];
        if (text != nullptr && size > 0) {
            // One byte is kept for the terminator: an 8-byte buffer receives 7 characters of a
            // 29-character line.
            const size_t copied = std::min<size_t>(line.size(), size - 1);
            std::memcpy(text, line.data(), copied);
            text[copied] = '\0';
        }
        return static_cast<int32_t>(line.size());
    });
}

void CAN_Sim_ClearCallLog(void) {
    Simulator::instance().access([](SimulatorState& state) { state.log.clear(); });
}

// Returns 0 when the offset lies beyond the bytes written so far, as in freshly erased flash.
int32_t CAN_Sim_CorruptFlash(uint32_t offset) {
    return Simulator::instance().access(
        [&](SimulatorState& state) { return state.module.corrupt(offset) ? 1 : 0; });
}

void CAN_Sim_GetModuleState(CanSimModuleState* moduleState) {
    if (moduleState == nullptr) {
        return;
    }
    // Taking all fields under one lock gives a consistent snapshot.
    Simulator::instance().access([&](SimulatorState& state) {
        // The copy below adds no terminator, so the zeros set here end a version shorter than its
        // field.
        std::memset(moduleState, 0, sizeof *moduleState);
        moduleState->connectedChannel = state.session.connectedChannel();
        moduleState->inUpdateMode = state.module.inUpdateMode() ? 1 : 0;
        const std::string& version = state.module.firmwareVersion();
        std::memcpy(moduleState->firmwareVersion, version.data(),
                    std::min<size_t>(version.size(), CAN_SIM_VERSION_CHARS));
    });
}

}  // extern "C"
