#pragma once

#include <cstdint>
#include <vector>

#include "device_state.h"

namespace qhn::device_sim {

// A register of the accelerometer's map and its power-on value. Read-only registers are
// measured values or the device id; registers 1 to 28 are reserved and not in the map.
struct GsensorRegister {
    int32_t number;
    int32_t resetValue;
    bool writable;
};

const std::vector<GsensorRegister>& gsensorRegisterMap();

// Reads and writes of consecutive registers. Each fails, touching nothing, when the range
// leaves the register file (0..57) or covers a reserved register. A write leaves the read-only
// registers of its range as they are, as the accelerometer ignores writes to them.
// While the measure bit of POWER_CTL is set, the data registers follow the simulated
// acceleration in the resolution, range and justification DATA_FORMAT selects, and INT_SOURCE
// reports data ready.
bool readGsensorRegisters(DeviceState& state, int32_t first, int32_t count, uint8_t* out);
bool writeGsensorRegisters(DeviceState& state, int32_t first, int32_t count, const uint8_t* data);

// A register range that lies inside the register file, count at least 1.
bool gsensorRangeValid(int32_t first, int32_t count);

// The 16-bit count a data register pair holds for an acceleration (256 = 1 g) under the
// DATA_FORMAT value: range +-2, 4, 8 or 16 g (bits 0-1), left-justified (bit 2), full
// resolution (bit 3). Values beyond the range saturate.
int16_t gsensorCounts(int32_t acceleration, int32_t dataFormat);

}  // namespace qhn::device_sim
