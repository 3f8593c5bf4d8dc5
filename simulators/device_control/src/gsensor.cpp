#include "gsensor.h"

#include <string>
#include <utility>
#include <vector>

#include "device_fields.h"

namespace qhn::device_sim {
namespace {

constexpr int32_t kPowerCtl = 45;
constexpr int32_t kIntSource = 48;
constexpr int32_t kDataX0 = 50;
constexpr int32_t kMeasureBit = 0x08;
constexpr int32_t kDataReadyBit = 0x80;

std::string registerKey(int32_t number) { return indexedKey("GsensorData", number); }

int32_t registerValue(const DeviceState& state, int32_t number) {
    return state.integer(registerKey(number)).value_or(0);
}

// Data registers hold each axis as a little-endian two's-complement 16-bit count.
void sampleAcceleration(DeviceState& state) {
    const bool measuring = (registerValue(state, kPowerCtl) & kMeasureBit) != 0;
    const int32_t source = registerValue(state, kIntSource);
    state.setInteger(registerKey(kIntSource),
                     measuring ? (source | kDataReadyBit) : (source & ~kDataReadyBit));
    if (!measuring) return;
    for (int32_t axis = 0; axis < 3; ++axis) {
        const auto counts = static_cast<uint16_t>(
            static_cast<int16_t>(state.integer(indexedKey("Acceleration", axis)).value_or(0)));
        state.setInteger(registerKey(kDataX0 + 2 * axis), counts & 0xFF);
        state.setInteger(registerKey(kDataX0 + 2 * axis + 1), counts >> 8);
    }
}

}  // namespace

bool gsensorRangeValid(int32_t first, int32_t count) {
    return first >= 0 && count >= 1 && first < kGsensorRegisterCount &&
           count <= kGsensorRegisterCount - first;
}

bool readGsensorRegisters(DeviceState& state, int32_t first, int32_t count, uint8_t* out) {
    if (out == nullptr || !gsensorRangeValid(first, count)) return false;
    for (int32_t number = first; number < first + count; ++number) {
        if (!state.integer(registerKey(number))) return false;  // reserved
    }
    sampleAcceleration(state);
    for (int32_t k = 0; k < count; ++k) {
        out[k] = static_cast<uint8_t>(registerValue(state, first + k));
    }
    return true;
}

bool writeGsensorRegisters(DeviceState& state, int32_t first, int32_t count, const uint8_t* data) {
    if (data == nullptr || !gsensorRangeValid(first, count)) return false;
    std::vector<std::pair<std::string, int32_t>> values;
    for (int32_t k = 0; k < count; ++k) values.emplace_back(registerKey(first + k), data[k]);
    return state.applyIntegers(values);
}

}  // namespace qhn::device_sim
