#pragma once

#include <cstdint>
#include <random>

#include "device_state.h"

namespace qhn::device_sim {

// Moves the measured values of the device as a running vehicle would: supply voltage and
// battery values wander within their bands, the input frequency flickers near 0 Hz, the
// accelerometer shakes around 1 g on Z, ignition and GPI switch now and then. One step stands
// for 100 ms; the sequence is the same on every run.
class LiveInputs {
  public:
    static constexpr int32_t kStepMs = 100;

    void advance(DeviceState& state, int32_t steps);

  private:
    std::minstd_rand random_{5876};
};

}  // namespace qhn::device_sim
