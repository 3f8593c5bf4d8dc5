#pragma once

#include <cstdint>
#include <random>

#include "battery_model.h"
#include "device_state.h"

namespace qhn::device_sim {

// Moves the measured values of the device as a running vehicle would: the supply voltage
// wanders within its band, the input frequency flickers near 0 Hz, the accelerometer shakes
// around 1 g on Z, ignition and GPI switch now and then, and the batteries charge and discharge
// with them. One step stands for 100 ms; the sequence is the same on every run.
class LiveInputs {
  public:
    static constexpr int32_t kStepMs = 100;

    void advance(DeviceState& state, int32_t steps);

  private:
    std::minstd_rand random_{5876};
    BatteryModel batteries_;
};

}  // namespace qhn::device_sim
