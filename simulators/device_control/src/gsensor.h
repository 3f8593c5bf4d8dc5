#pragma once

#include <cstdint>

#include "device_state.h"

namespace qhn::device_sim {

// The accelerometer's register file (registers 0..57; 1..28 are reserved and refuse access).
// While the measure bit of POWER_CTL is set, the data registers follow the simulated
// acceleration and INT_SOURCE reports data ready.
bool readGsensorRegisters(DeviceState& state, int32_t first, int32_t count, uint8_t* out);
bool writeGsensorRegisters(DeviceState& state, int32_t first, int32_t count, const uint8_t* data);

// A register range that lies inside the register file, count at least 1.
bool gsensorRangeValid(int32_t first, int32_t count);

}  // namespace qhn::device_sim
