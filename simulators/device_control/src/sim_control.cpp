// The simulator's control API for tests and for the control socket.

#include <algorithm>
#include <cstring>
#include <string>

#include "device_control/qhn5876_sim_control.h"
#include "simulator.h"

namespace sim = qhn::device_sim;

namespace {

// A null name becomes kEveryFunction, so the fault and latency setters treat null as a rule for
// the whole library. CallCount does not use this mapping: it tests for null itself and asks the
// log for its total.
std::string functionName(const char* function) {
    return function == nullptr ? sim::FaultPlan::kEveryFunction : function;
}

// Copies as much as fits and returns the full length without the NUL, so a caller can detect a
// cut. With the 16-character log "SetBTControl(1)\n" and capacity 6, the buffer gets "SetBT" and
// the result is 16. A null buffer or a capacity of 0 or less writes nothing and still returns the
// length.
int32_t copyOut(const std::string& text, char* buffer, int32_t capacity) {
    if (buffer != nullptr && capacity > 0) {
        // One byte is kept for the NUL. The capacity check above must come first, because a
        // capacity of 0 would wrap to a huge size_t here.
        const size_t copied = std::min(text.size(), static_cast<size_t>(capacity) - 1);
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
}

// Posts straight to the dispatcher without going through control(), so firing an event neither
// takes the model lock nor adds an entry to the call log.
void fire(sim::CallbackDispatcher::EventKind kind, uint8_t value) {
    sim::Simulator::instance().callbacks().post({kind, value});
}

}  // namespace

void QHN5876Sim_Reset(void) { sim::Simulator::instance().reset(); }

void QHN5876Sim_SetReachable(int32_t reachable) {
    sim::Simulator::instance().setReachable(reachable != 0);
}

// The plan is changed under the same lock that admit() holds when it takes a failure, so a call
// running at the same time sees the plan either before or after this change.
void QHN5876Sim_FailNext(const char* function, int32_t count) {
    sim::Simulator::instance().control(
        [&](sim::DeviceState&, sim::FaultPlan& faults, sim::CallLog&) {
            faults.failNext(functionName(function), count);
        });
}

void QHN5876Sim_FailAfter(const char* function, int32_t passing, int32_t count) {
    sim::Simulator::instance().control(
        [&](sim::DeviceState&, sim::FaultPlan& faults, sim::CallLog&) {
            faults.failAfter(functionName(function), passing, count);
        });
}

void QHN5876Sim_FailAlways(const char* function, int32_t fail) {
    sim::Simulator::instance().control(
        [&](sim::DeviceState&, sim::FaultPlan& faults, sim::CallLog&) {
            faults.failAlways(functionName(function), fail != 0);
        });
}

// A call reads its latency once, when it is logged. One that is already sleeping keeps the old
// value, and only later calls see the new one.
void QHN5876Sim_SetLatency(const char* function, int32_t ms) {
    sim::Simulator::instance().control(
        [&](sim::DeviceState&, sim::FaultPlan& faults, sim::CallLog&) {
            faults.setLatency(functionName(function), ms);
        });
}

// Calls are logged before faults are applied, so calls that were made to fail are counted as well.
int32_t QHN5876Sim_CallCount(const char* function) {
    return sim::Simulator::instance().control(
        [&](sim::DeviceState&, sim::FaultPlan&, sim::CallLog& log) {
            return function == nullptr ? log.total() : log.count(function);
        });
}

// Passing a null buffer asks for the size; the buffer then needs one byte more than the result for
// the NUL. Calls logged in between make the text longer, so the second result must be compared
// with the capacity too.
int32_t QHN5876Sim_CallLog(char* buffer, int32_t capacity) {
    return sim::Simulator::instance().control(
        [&](sim::DeviceState&, sim::FaultPlan&, sim::CallLog& log) {
            return copyOut(log.text(), buffer, capacity);
        });
}

void QHN5876Sim_ClearLog(void) {
    sim::Simulator::instance().control(
        [](sim::DeviceState&, sim::FaultPlan&, sim::CallLog& log) { log.clear(); });
}

int32_t QHN5876Sim_SetState(const char* key, int32_t value) {
    if (key == nullptr) return 0;
    return sim::Simulator::instance().control(
        [&](sim::DeviceState& state, sim::FaultPlan&, sim::CallLog&) {
            return state.setInteger(key, value) ? 1 : 0;
        });
}

// Returns 0 and leaves *value alone when the key has no integer. A null value pointer is allowed
// and turns the call into a test for the key.
int32_t QHN5876Sim_GetState(const char* key, int32_t* value) {
    if (key == nullptr) return 0;
    return sim::Simulator::instance().control(
        [&](sim::DeviceState& state, sim::FaultPlan&, sim::CallLog&) {
            const auto found = state.integer(key);
            if (!found) return 0;
            if (value != nullptr) *value = *found;
            return 1;
        });
}

int32_t QHN5876Sim_SetText(const char* key, const char* text) {
    if (key == nullptr || text == nullptr) return 0;
    return sim::Simulator::instance().control(
        [&](sim::DeviceState& state, sim::FaultPlan&, sim::CallLog&) {
            return state.setText(key, text) ? 1 : 0;
        });
}

// Returns 1 even when the text was cut to fit, because the length from copyOut is dropped. Unlike
// CallLog, the result does not tell the caller how large a buffer is needed.
int32_t QHN5876Sim_GetText(const char* key, char* buffer, int32_t capacity) {
    if (key == nullptr) return 0;
    return sim::Simulator::instance().control(
        [&](sim::DeviceState& state, sim::FaultPlan&, sim::CallLog&) {
            const auto found = state.text(key);
            if (!found) return 0;
            copyOut(*found, buffer, capacity);
            return 1;
        });
}

void QHN5876Sim_SetDrift(int32_t on) { sim::Simulator::instance().setDrift(on != 0); }

void QHN5876Sim_FireKey(void) { fire(sim::CallbackDispatcher::EventKind::Key, 0); }

void QHN5876Sim_FireSystemAlarm(uint8_t alarms) {
    fire(sim::CallbackDispatcher::EventKind::SystemAlarm, alarms);
}

void QHN5876Sim_FireBattery(uint8_t code) {
    fire(sim::CallbackDispatcher::EventKind::Battery, code);
}

// Waits without holding the model lock, so a callback that itself calls the library can finish.
void QHN5876Sim_WaitCallbacksDelivered(void) { sim::Simulator::instance().callbacks().waitIdle(); }

// Only the device state goes back to its saved values. The connection, planned faults, call log
// and callback registrations stay as they are.
void QHN5876Sim_PowerCycle(void) { sim::Simulator::instance().powerCycle(); }
