// Display, audio, general-purpose I/O, heater and video.

#include "device_calls.h"
#include "device_control/qhn5876.h"

namespace sim = qhn::device_sim;
using sim::getIntegers;
using sim::setIntegers;

// Getter and setter share one key, so a value set is what the next read returns, here and in the
// pairs below.
int32_t GetPanelBrightness(int32_t* brightness) {
    return getIntegers("GetPanelBrightness", "PanelBrightness", {brightness});
}

// The field allows 0 to 10; 11 makes the call fail and keeps the old brightness.
int32_t SetPanelBrightness(int32_t brightness) {
    return setIntegers("SetPanelBrightness", {{"PanelBrightness", brightness}});
}

int32_t GetAutoBacklightStatus(int32_t* state) {
    return getIntegers("GetAutoBacklightStatus", "AutoBacklightStatus", {state});
}

// The state key follows the getter's name, not this function's.
int32_t SetAutoBacklightControl(int32_t state) {
    return setIntegers("SetAutoBacklightControl", {{"AutoBacklightStatus", state}});
}

int32_t GetAudioVolume(int32_t* volume) {
    return getIntegers("GetAudioVolume", "AudioVolume", {volume});
}

int32_t SetAudioVolume(int32_t volume) {
    return setIntegers("SetAudioVolume", {{"AudioVolume", volume}});
}

// The order of the outs fixes the meaning of the indexes: speaker is .0 and lineOut is .1, and the
// setter must use the same.
int32_t GetAudioMuteStatus(int32_t* speaker, int32_t* lineOut) {
    return getIntegers("GetAudioMuteStatus", "AudioMuteStatus", {speaker, lineOut});
}

int32_t SetAudioMuteControl(int32_t speaker, int32_t lineOut) {
    return setIntegers("SetAudioMuteControl",
                       {{"AudioMuteStatus.0", speaker}, {"AudioMuteStatus.1", lineOut}});
}

int32_t GetGPOStatus(int32_t* gpo1, int32_t* gpo2) {
    return getIntegers("GetGPOStatus", "GPOStatus", {gpo1, gpo2});
}

// Both outputs change or neither does: (0, 2) is refused because of the 2, and gpo1 keeps its
// level too.
int32_t SetGPOControl(int32_t gpo1, int32_t gpo2) {
    return setIntegers("SetGPOControl", {{"GPOStatus.0", gpo1}, {"GPOStatus.1", gpo2}});
}

// Wired in a loop-back ("GPILoopback" 1), each input reads the level its output drives.
int32_t GetGPIStatus(int32_t* gpi1, int32_t* gpi2) {
    // Read through control() and not call(), as this looks up a setting of the simulator and is
    // not a device call itself.
    const bool loopback = sim::Simulator::instance().control(
        [](sim::DeviceState& state, sim::FaultPlan&, sim::CallLog&) {
            // A missing key gives an empty optional, which does not equal 1 and so means no
            // loop-back.
            return state.integer("GPILoopback") == 1;
        });
    // Only the key changes; the function name stays the same. With factory values the inputs read
    // 0 and 1, but 1 and 1 in a loop-back, as both outputs are on.
    return getIntegers("GetGPIStatus", loopback ? "GPOStatus" : "GPIStatus", {gpi1, gpi2});
}

int32_t GetWakeOnLanStatus(int32_t* state) {
    return getIntegers("GetWakeOnLanStatus", "WakeOnLanStatus", {state});
}

int32_t SetWakeOnLanControl(int32_t state) {
    return setIntegers("SetWakeOnLanControl", {{"WakeOnLanStatus", state}});
}

int32_t GetExternal12VStatus(int32_t* state) {
    return getIntegers("GetExternal12VStatus", "External12VStatus", {state});
}

int32_t SetExternal12VControl(int32_t state) {
    return setIntegers("SetExternal12VControl", {{"External12VStatus", state}});
}

int32_t GetHeaterStatus(int32_t* state) {
    return getIntegers("GetHeaterStatus", "HeaterStatus", {state});
}

// HeaterStatus and HeaterPowerStatus are separate switches: setting one does not alter the other.
int32_t SetHeaterControl(int32_t state) {
    return setIntegers("SetHeaterControl", {{"HeaterStatus", state}});
}

int32_t GetHeaterPowerStatus(int32_t* power) {
    return getIntegers("GetHeaterPowerStatus", "HeaterPowerStatus", {power});
}

int32_t SetHeaterPowerControl(int32_t power) {
    return setIntegers("SetHeaterPowerControl", {{"HeaterPowerStatus", power}});
}

int32_t GetVideoControlMode(int32_t* mode) {
    return getIntegers("GetVideoControlMode", "VideoControlMode", {mode});
}

int32_t SetVideoControlMode(int32_t mode) {
    return setIntegers("SetVideoControlMode", {{"VideoControlMode", mode}});
}

int32_t GetVideoInputSource(int32_t* source) {
    return getIntegers("GetVideoInputSource", "VideoInputSource", {source});
}

// Accepts 0 to 3, unlike the control mode above, which is limited to 0 and 1.
int32_t SetVideoInputSource(int32_t source) {
    return setIntegers("SetVideoInputSource", {{"VideoInputSource", source}});
}
