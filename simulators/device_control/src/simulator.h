#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "call_arguments.h"
#include "call_log.h"
#include "callback_dispatcher.h"
#include "device_rtc.h"
#include "device_state.h"
#include "fault_plan.h"
#include "live_inputs.h"
#include "state_file.h"

namespace qhn::device_sim {

// What a call needs to succeed besides not being made to fail.
enum class Needs {
    Nothing,     // answered by the library itself (versions, callback registration)
    Device,      // the device must answer
    Connection,  // connected, and the device must answer
};

// The process-wide simulated device behind the exported functions. One lock guards the model;
// callbacks run on the dispatcher's thread outside it.
class Simulator {
  public:
    static Simulator& instance();

    // One exported call: logs it, waits out its latency (outside the lock), applies a planned
    // failure and what it needs, then runs body(state) under the lock, the RTC brought up to
    // now first. True on success.
    template <typename Body>
    bool call(const char* function, const CallArguments& arguments, Needs needs, Body&& body) {
        const int32_t latency = begin(function, arguments);
        pause(latency);
        std::lock_guard<std::mutex> lock(mutex_);
        syncRtc();
        if (!admit(function, needs)) return false;
        const bool done = body(state_);
        stateFile_.store(state_);
        return done;
    }

    int32_t connect();
    int32_t disconnect();

    // Access for the control API, under the lock, the RTC brought up to now first.
    template <typename Access>
    auto control(Access&& access) {
        std::lock_guard<std::mutex> lock(mutex_);
        syncRtc();
        struct StoreAfter {
            StateFile& file;
            const DeviceState& state;
            ~StoreAfter() { file.store(state); }
        } storeAfter{stateFile_, state_};
        return access(state_, faults_, log_);
    }

    CallbackDispatcher& callbacks() { return dispatcher_; }

    void reset();
    void setReachable(bool reachable);
    void setDrift(bool on);
    void powerCycle();

  private:
    Simulator();

    int32_t begin(const char* function, const CallArguments& arguments);
    static void pause(int32_t ms);
    bool admit(const char* function, Needs needs);
    void moveLiveInputs();
    // The RTC's time and alarm are brought into the state whenever the state is read or
    // written, rather than by a thread of their own: the same view, and nothing left running
    // when the library is unloaded.
    void syncRtc() { deviceRtc().sync(state_, DeviceRtc::Clock::now()); }

    std::mutex lifecycleMutex_;  // Connect, Disconnect and Reset one at a time
    std::mutex mutex_;
    DeviceState state_;
    StateFile stateFile_;  // where the settings outlive the process, when the environment asks
    FaultPlan faults_;
    CallLog log_;
    LiveInputs liveInputs_;
    bool connected_ = false;
    bool reachable_ = true;
    bool drift_ = true;
    std::chrono::steady_clock::time_point lastMove_;
    CallbackDispatcher dispatcher_;
};

}  // namespace qhn::device_sim
