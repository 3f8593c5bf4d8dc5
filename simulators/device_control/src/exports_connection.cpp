// Connection, versions, flash and callback registration.

#include "device_calls.h"
#include "device_control/qhn5876.h"

namespace sim = qhn::device_sim;

int32_t Connect(void) { return sim::Simulator::instance().connect(); }

int32_t Disconnect(void) { return sim::Simulator::instance().disconnect(); }

// Two outs read DLL_Version.0 and DLL_Version.1, 1 and 2 from the factory. Needs::Nothing replaces
// the default requirement of a connection.
int32_t Get_DLL_Version(int32_t* major, int32_t* minor) {
    return sim::getIntegers("Get_DLL_Version", "DLL_Version", {major, minor}, sim::Needs::Nothing);
}

// Setters change only the current values. This call copies them to the saved ones, so a later
// restoreSaved() brings back these settings and not the older ones.
int32_t SetFlashUpdate(void) {
    return sim::Simulator::instance().call("SetFlashUpdate", sim::CallArguments(),
                                           sim::Needs::Connection, [](sim::DeviceState& state) {
                                               state.save();
                                               return true;
                                           });
}

namespace {

// The shared path of the three registrations: store receives the dispatcher and puts the callback
// in its place. It runs inside Simulator::call, so a registration is handled like other calls.
template <typename Register>
int32_t registerCallback(const char* function, bool present, Register&& store) {
    sim::CallArguments arguments;
    // The arguments carry only whether a callback was given, not its address.
    arguments.out(present);
    return sim::Simulator::instance().call(function, arguments, sim::Needs::Nothing,
                                           [&](sim::DeviceState&) {
                                               store(sim::Simulator::instance().callbacks());
                                               return true;
                                           });
}

}  // namespace

// A null callback is not refused here: it is handed to the dispatcher's setter like any other.
int32_t RegisterKeyCallBackFunction(KeyCallBack callback) {
    return registerCallback("RegisterKeyCallBackFunction", callback != nullptr,
                            [&](sim::CallbackDispatcher& d) { d.setKeyCallback(callback); });
}

int32_t RegisterSystemAlarmCallBackFunction(SystemAlarmCallBack callback) {
    return registerCallback(
        "RegisterSystemAlarmCallBackFunction", callback != nullptr,
        [&](sim::CallbackDispatcher& d) { d.setSystemAlarmCallback(callback); });
}

int32_t RegisterBatteryCallBackFunction(BatteryCallBack callback) {
    return registerCallback("RegisterBatteryCallBackFunction", callback != nullptr,
                            [&](sim::CallbackDispatcher& d) { d.setBatteryCallback(callback); });
}
