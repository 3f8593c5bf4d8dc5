// The CAN_Update_* functions: each one logs itself, honours planned failures, and hands the
// work to the update session.

#include <exception>
#include <string>

#include "can_update/can_update.h"
#include "simulator.h"

namespace {

using qhn::can_sim::describeOut;
using qhn::can_sim::describeOutText;
using qhn::can_sim::describeText;
using qhn::can_sim::describeValue;
using qhn::can_sim::Simulator;
using qhn::can_sim::SimulatorState;
using qhn::can_sim::UpdateSession;

constexpr int32_t kDllMajor = 1;
constexpr int32_t kDllMinor = 2;

// No exception leaves the library: one thrown inside a call makes the call fail.
template <typename Operation>
bool succeeds(Operation& operation, UpdateSession& session) {
    // An exception counts as a refused call; whatever the operation changed before throwing stays
    // changed.
    try {
        return operation(session);
    } catch (const std::exception&) {
        return false;
    }
}

// Runs `operation` on the session unless a failure is planned, then logs the call with the
// arguments as `describeArguments` shows them after the call.
template <typename Operation, typename Describe>
int32_t simulateCall(CanSimFunction function, Operation operation, Describe describeArguments) {
    // The pause comes before access() because it takes the same non-recursive mutex itself; inside
    // the lambda it would deadlock. Sleeping here also lets other threads use the simulator
    // meanwhile. It applies even when the call then fails.
    if (function == CAN_SIM_UPDATE || function == CAN_SIM_CHECK) {
        Simulator::instance().pauseForStep();
    }
    return Simulator::instance().access([&](SimulatorState& state) {
        // Taken before the operation runs, so a planned failure is used up even by a call that
        // would have failed anyway.
        const bool planned = state.faults.takeFailure(function);
        // The short circuit keeps a planned failure from touching the session, so the same call
        // can be repeated afterwards.
        const int32_t result = !planned && succeeds(operation, state.session) ? 1 : 0;
        // Describing the arguments after the operation lets the log show the values written
        // through output pointers. Recording under the same lock keeps the log in the order the
        // operations ran.
        state.log.record(function, describeArguments(), result);
        return result;
    });
}

// For functions without arguments; the log then shows empty parentheses.
template <typename Operation>
int32_t simulateCall(CanSimFunction function, Operation operation) {
    return simulateCall(function, operation, [] { return std::string(); });
}

}  // namespace

extern "C" {

// Needs no connection, since the session is not used.
int32_t CAN_Update_Get_DLL_Version(int32_t* major, int32_t* minor) {
    return simulateCall(
        CAN_SIM_GET_DLL_VERSION,
        [&](UpdateSession&) {
            // Both pointers are tested before either is written, so a failed call leaves both
            // values alone.
            if (major == nullptr || minor == nullptr) {
                return false;
            }
            *major = kDllMajor;
            *minor = kDllMinor;
            return true;
        },
        [&] { return describeOut(major) + ", " + describeOut(minor); });
}

// Returns 0 for an unknown channel or bit rate, and also while a connection is already open.
int32_t CAN_Update_Connect(int32_t channel, int32_t bitrateCode) {
    return simulateCall(
        CAN_SIM_CONNECT,
        [&](UpdateSession& session) { return session.connect(channel, bitrateCode); },
        [&] { return describeValue(channel) + ", " + describeValue(bitrateCode); });
}

// Succeeds even when nothing is connected; a planned failure is what can make it return 0.
int32_t CAN_Update_Disconnect(void) {
    return simulateCall(CAN_SIM_DISCONNECT, [](UpdateSession& session) {
        session.disconnect();
        return true;
    });
}

// Works without a connection, because loading touches the session and the file but not the module.
int32_t CAN_Update_LoadBinFile(const char* path, char* version, uint32_t versionSize) {
    return simulateCall(
        CAN_SIM_LOAD_BIN_FILE,
        [&](UpdateSession& session) { return session.loadBinFile(path, version, versionSize); },
        [&] {
            return describeText(path) + ", " + describeOutText(version, versionSize) + ", " +
                   describeValue(versionSize);
        });
}

// May be called again in the middle of a transfer, which then has to start over.
int32_t CAN_Update_EnterUpdateModeAndEraseFlash(void) {
    return simulateCall(CAN_SIM_ENTER_UPDATE_MODE_AND_ERASE_FLASH, [](UpdateSession& session) {
        return session.enterUpdateModeAndEraseFlash();
    });
}

int32_t CAN_Update_Update_Start(void) {
    return simulateCall(CAN_SIM_UPDATE_START,
                        [](UpdateSession& session) { return session.updateStart(); });
}

// Transfers one part per call; callers repeat it until CAN_Update_IsUpdateFinish returns 1.
int32_t CAN_Update_Update(void) {
    return simulateCall(CAN_SIM_UPDATE, [](UpdateSession& session) { return session.update(); });
}

// A result of 0 can mean either unfinished or refused. An unfinished transfer still stores its
// progress, as in 50 with result 0 after one of two steps, while a refused call leaves the value
// alone.
int32_t CAN_Update_IsUpdateFinish(int32_t* percent) {
    return simulateCall(
        CAN_SIM_IS_UPDATE_FINISH,
        [&](UpdateSession& session) { return session.isUpdateFinish(percent); },
        [&] { return describeOut(percent); });
}

int32_t CAN_Update_Check_Start(void) {
    return simulateCall(CAN_SIM_CHECK_START,
                        [](UpdateSession& session) { return session.checkStart(); });
}

// Compares one part per call. After a mismatch, CAN_Update_Check_Start is needed before checking
// can go on.
int32_t CAN_Update_Check(void) {
    return simulateCall(CAN_SIM_CHECK, [](UpdateSession& session) { return session.check(); });
}

int32_t CAN_Update_IsCheckFinish(int32_t* percent) {
    return simulateCall(
        CAN_SIM_IS_CHECK_FINISH,
        [&](UpdateSession& session) { return session.isCheckFinish(percent); },
        [&] { return describeOut(percent); });
}

// Returns 0 and stays in update mode when the module finds its flash does not match the announced
// image.
int32_t CAN_Update_Update_Finish(void) {
    return simulateCall(CAN_SIM_UPDATE_FINISH,
                        [](UpdateSession& session) { return session.updateFinish(); });
}

}  // extern "C"
