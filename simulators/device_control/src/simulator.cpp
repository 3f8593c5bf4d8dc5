#include "simulator.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "process/process_wide.h"

namespace qhn::device_sim {
namespace {

// Live inputs catch up at most this many steps at once, so a long idle time costs little.
constexpr int32_t kMaxCatchUpSteps = 600;

}  // namespace

Simulator& Simulator::instance() {
    static const process::ProcessWide<Simulator> simulator(
        std::unique_ptr<Simulator>(new Simulator));
    return *simulator;
}

Simulator::Simulator() : lastMove_(std::chrono::steady_clock::now()) { stateFile_.load(state_); }

int32_t Simulator::begin(const char* function, const CallArguments& arguments) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.record(function, arguments.str());
    return faults_.latencyMs(function);
}

void Simulator::pause(int32_t ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Expects mutex_ to be held. The planned failure is taken first, so it is used up even when the
// device is unreachable or disconnected and the call would have failed anyway.
bool Simulator::admit(const char* function, Needs needs) {
    if (faults_.takeFailure(function)) return false;
    if (needs == Needs::Nothing) return true;
    if (!reachable_) return false;
    if (needs == Needs::Connection) {
        if (!connected_) return false;
        moveLiveInputs();
    }
    return true;
}

void Simulator::moveLiveInputs() {
    const auto now = std::chrono::steady_clock::now();
    const auto step = std::chrono::milliseconds(LiveInputs::kStepMs);
    const auto steps = (now - lastMove_) / step;
    if (!drift_ || steps <= 0) return;
    liveInputs_.advance(state_,
                        static_cast<int32_t>(std::min<decltype(steps)>(steps, kMaxCatchUpSteps)));
    // Keeps the part of a step that has not been used: with 100 ms steps, 250 ms advances two
    // steps and leaves 50 ms for next time. Past the cap the remaining backlog is dropped by
    // jumping to now.
    lastMove_ = steps > kMaxCatchUpSteps ? now : lastMove_ + steps * step;
}

int32_t Simulator::connect() {
    std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
    if (!call("Connect", CallArguments(), Needs::Device, [](DeviceState&) { return true; })) {
        return 0;
    }
    if (!dispatcher_.start()) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // Set last, so a refused call or a dispatcher that did not start leaves the simulator
    // disconnected.
    connected_ = true;
    return 1;
}

// The link is closed and callbacks stopped even when the call reports failure: a program
// that has disconnected must never be called back.
int32_t Simulator::disconnect() {
    std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
    const bool wasConnected = call("Disconnect", CallArguments(), Needs::Nothing,
                                   [this](DeviceState&) { return connected_; });
    {
        // This lock ends before stop(), which waits for a running callback. That callback may be
        // waiting for mutex_ in a library call, so holding it here would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        connected_ = false;
    }
    dispatcher_.stop();
    return wasConnected ? 1 : 0;
}

void Simulator::reset() {
    std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
    dispatcher_.stop();
    dispatcher_.clearCallbacks();
    std::lock_guard<std::mutex> lock(mutex_);
    state_.factoryReset();
    stateFile_.store(state_);
    faults_ = FaultPlan();
    log_.clear();
    liveInputs_ = LiveInputs();
    connected_ = false;
    reachable_ = true;
    drift_ = false;
}

void Simulator::setReachable(bool reachable) {
    std::lock_guard<std::mutex> lock(mutex_);
    reachable_ = reachable;
}

void Simulator::setDrift(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Restarts the clock only when going from off to on, so time spent with drift off is not
    // replayed as steps.
    if (on && !drift_) lastMove_ = std::chrono::steady_clock::now();
    drift_ = on;
}

void Simulator::powerCycle() {
    std::lock_guard<std::mutex> lock(mutex_);
    state_.restoreSaved();
    stateFile_.store(state_);
}

}  // namespace qhn::device_sim
