#include "simulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace qhn::can_sim {

namespace {

constexpr long kLongestStepDelayMs = 10000;

int32_t stepDelayFromEnvironment() {
    const char* text = std::getenv("QHN_CAN_SIM_STEP_MS");
    // Text that does not start with a number gives 0, meaning no delay.
    return text == nullptr ? 0 : clampStepDelayMs(std::strtol(text, nullptr, 10));
}

// The calls a script has planned to fail, from QHN_CAN_SIM_FAIL.
FaultPlan faultsFromEnvironment() {
    FaultPlan faults;
    const char* text = std::getenv("QHN_CAN_SIM_FAIL");
    if (text != nullptr && !faults.parse(text)) {
        std::fprintf(stderr,
                     "CAN update stand-in: QHN_CAN_SIM_FAIL is not a list of "
                     "CAN_Update_<function>=<calls>|always; no call is made to fail\n");
    }
    return faults;
}

}  // namespace

// Takes a long so that large values are limited before they are narrowed.
int32_t clampStepDelayMs(long ms) {
    return static_cast<int32_t>(std::clamp(ms, 0L, kLongestStepDelayMs));
}

SimulatorState::SimulatorState()
    : faults(faultsFromEnvironment()), stepDelayMs(stepDelayFromEnvironment()) {}

Simulator& Simulator::instance() {
    static Simulator simulator;
    return simulator;
}

Simulator::Simulator() : state_(std::make_unique<SimulatorState>()) {}

void Simulator::reset() {
    // Built before locking, so the lock covers just the swap.
    auto fresh = std::make_unique<SimulatorState>();
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = std::move(fresh);
}

void Simulator::pauseForStep() {
    const int32_t ms = access([](SimulatorState& state) { return state.stepDelayMs; });
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

}  // namespace qhn::can_sim
