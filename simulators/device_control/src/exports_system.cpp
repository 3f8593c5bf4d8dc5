// Identity, live inputs, radios and watchdog.

#include "device_calls.h"
#include "device_control/qhn5876.h"

namespace sim = qhn::device_sim;
using sim::getIntegers;
using sim::setIntegers;

// Only a result of exactly 1 from getText counts as success. The comparison turns the rest into 0,
// since narrowing an int32_t straight to uint8_t would make -1 into 255. Needs::Nothing sets this
// call apart from those that ask for Needs::Connection.
uint8_t Get_BIOS_Version(char* buffer, int32_t capacity) {
    sim::CallArguments arguments;
    arguments.out(buffer != nullptr).number(capacity);
    return sim::getText("Get_BIOS_Version", arguments, "BIOS_Version", buffer, capacity,
                        sim::Needs::Nothing) == 1
               ? 1
               : 0;
}

int32_t GetMCUVersion(int32_t* version) {
    return getIntegers("GetMCUVersion", "MCUVersion", {version});
}

int32_t GetHWVersion(int32_t* revision) {
    return getIntegers("GetHWVersion", "HWVersion", {revision});
}

int32_t GetIgnitionStatus(int32_t* state) {
    return getIntegers("GetIgnitionStatus", "IgnitionStatus", {state});
}

int32_t GetSupplyVoltage(int32_t* millivolts) {
    return getIntegers("GetSupplyVoltage", "SupplyVoltage", {millivolts});
}

int32_t GetInputFrequency(int32_t* hertz) {
    return getIntegers("GetInputFrequency", "InputFrequency", {hertz});
}

int32_t GetIOBoardID(int32_t* board) { return getIntegers("GetIOBoardID", "IOBoardID", {board}); }

int32_t GetWWANStatus(int32_t* power, int32_t* wakeup) {
    // The pointers are matched by position to the elements SetWWANControl writes as WWANStatus.0
    // and WWANStatus.1, so the order must stay power, then wakeup.
    return getIntegers("GetWWANStatus", "WWANStatus", {power, wakeup});
}

int32_t SetWWANControl(int32_t power, int32_t wakeup) {
    // Both values go into one setIntegers call, so a caller has to supply the two together.
    return setIntegers("SetWWANControl", {{"WWANStatus.0", power}, {"WWANStatus.1", wakeup}});
}

int32_t GetSIMCardStatus(int32_t* slot) {
    return getIntegers("GetSIMCardStatus", "SIMCardStatus", {slot});
}

int32_t SetSIMCardSelect(int32_t slot) {
    // The select call writes SIMCardStatus, the value GetSIMCardStatus reads back.
    return setIntegers("SetSIMCardSelect", {{"SIMCardStatus", slot}});
}

int32_t GetWiFiStatus(int32_t* wifi1, int32_t* wifi2, int32_t* wifi3, int32_t* extra1,
                      int32_t* extra2, int32_t* extra3) {
    // Six outputs share one key: position 0 is wifi1 and position 5 is extra3, the same numbering
    // SetWiFiControl spells out in its keys.
    return getIntegers("GetWiFiStatus", "WiFiStatus",
                       {wifi1, wifi2, wifi3, extra1, extra2, extra3});
}

int32_t SetWiFiControl(int32_t wifi1, int32_t wifi2, int32_t wifi3, int32_t extra1, int32_t extra2,
                       int32_t extra3) {
    return setIntegers("SetWiFiControl", {{"WiFiStatus.0", wifi1},
                                          {"WiFiStatus.1", wifi2},
                                          {"WiFiStatus.2", wifi3},
                                          {"WiFiStatus.3", extra1},
                                          {"WiFiStatus.4", extra2},
                                          {"WiFiStatus.5", extra3}});
}

int32_t GetBTStatus(int32_t* state) { return getIntegers("GetBTStatus", "BTStatus", {state}); }

int32_t SetBTControl(int32_t state) { return setIntegers("SetBTControl", {{"BTStatus", state}}); }

int32_t GetGPSStatus(int32_t* state) { return getIntegers("GetGPSStatus", "GPSStatus", {state}); }

int32_t SetGPSControl(int32_t state) {
    return setIntegers("SetGPSControl", {{"GPSStatus", state}});
}

int32_t GetWatchdogConfig(int32_t* enabled, int32_t* timeoutSeconds) {
    return getIntegers("GetWatchdogConfig", "WatchdogConfig", {enabled, timeoutSeconds});
}

int32_t SetWatchdogControl(int32_t enable) {
    // Names only element 0, so the timeout in WatchdogConfig.1 is not part of this write;
    // GetWatchdogConfig reads the two together.
    return setIntegers("SetWatchdogControl", {{"WatchdogConfig.0", enable}});
}

int32_t SetWatchdogTimer(int32_t seconds) {
    // Names only element 1, so setting a time passes no enable value along.
    return setIntegers("SetWatchdogTimer", {{"WatchdogConfig.1", seconds}});
}
