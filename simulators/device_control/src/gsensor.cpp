/*
 * Simulates an accelerometer's register file on top of integers in the device state. Reads and
 * writes first check the whole range against a static register map. A read then refreshes the data
 * registers from the Acceleration values, if the measure bit is set, before it copies bytes out; a
 * write stores only the writable registers. POWER_CTL and DATA_FORMAT therefore take effect at the
 * next read.
 */
#include "gsensor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "device_fields.h"

namespace qhn::device_sim {
namespace {

constexpr int32_t kPowerCtl = 45;
constexpr int32_t kIntSource = 48;
constexpr int32_t kDataFormat = 49;
constexpr int32_t kDataX0 = 50;
constexpr int32_t kMeasureBit = 0x08;
constexpr int32_t kDataReadyBit = 0x80;

constexpr int32_t kRangeBits = 0x03;
constexpr int32_t kJustifyBit = 0x04;
constexpr int32_t kFullResolutionBit = 0x08;
// Counts per g at the full resolution, and at +-2 g in 10-bit mode.
constexpr int32_t kCountsPerG = 256;
constexpr int32_t kFixedResolutionBits = 10;

std::string registerKey(int32_t number) { return indexedKey("GsensorData", number); }

int32_t registerValue(const DeviceState& state, int32_t number) {
    return state.integer(registerKey(number)).value_or(0);
}

const GsensorRegister* findRegister(int32_t number) {
    const auto& map = gsensorRegisterMap();
    const auto found = std::find_if(
        map.begin(), map.end(), [number](const GsensorRegister& r) { return r.number == number; });
    return found == map.end() ? nullptr : &*found;
}

// Every register of the range is in the map (none reserved).
bool rangeMapped(int32_t first, int32_t count) {
    // Checked first so that first + count cannot overflow and the loop stays within the register
    // file.
    if (!gsensorRangeValid(first, count)) return false;
    for (int32_t number = first; number < first + count; ++number) {
        if (findRegister(number) == nullptr) return false;
    }
    return true;
}

// Data registers hold each axis as a little-endian two's-complement 16-bit count.
void sampleAcceleration(DeviceState& state) {
    const bool measuring = (registerValue(state, kPowerCtl) & kMeasureBit) != 0;
    const int32_t source = registerValue(state, kIntSource);
    // Only the data-ready bit changes, so the watermark bit survives: 0x02 becomes 0x82 while
    // measuring and 0x02 again afterwards.
    state.setInteger(registerKey(kIntSource),
                     measuring ? (source | kDataReadyBit) : (source & ~kDataReadyBit));
    // Without the measure bit the data registers keep their last sample.
    if (!measuring) return;
    const int32_t format = registerValue(state, kDataFormat);
    for (int32_t axis = 0; axis < 3; ++axis) {
        const int32_t acceleration = state.integer(indexedKey("Acceleration", axis)).value_or(0);
        // The unsigned cast keeps the high byte non-negative: -1 becomes 0xFFFF and is stored as
        // 255 and 255, while 256 is stored as 0 and 1.
        const auto counts = static_cast<uint16_t>(gsensorCounts(acceleration, format));
        state.setInteger(registerKey(kDataX0 + 2 * axis), counts & 0xFF);
        state.setInteger(registerKey(kDataX0 + 2 * axis + 1), counts >> 8);
    }
}

}  // namespace

const std::vector<GsensorRegister>& gsensorRegisterMap() {
    static const std::vector<GsensorRegister> map = [] {
        std::vector<GsensorRegister> registers = {{0, 0xE5, false}};  // DEVID
        for (int32_t number = 29; number <= 57; ++number) {
            registers.push_back({number, 0, true});
        }
        const auto set = [&](int32_t number, int32_t resetValue, bool writable) {
            // Register 0 sits at index 0 and register 29 at index 1, so number - 28 is the right
            // index for 29 to 57 only.
            registers[static_cast<size_t>(number - 28)] = {number, resetValue, writable};
        };
        set(43, 0x00, false);  // ACT_TAP_STATUS
        set(44, 0x0A, true);   // BW_RATE: 100 Hz
        set(48, 0x02, false);  // INT_SOURCE: watermark
        for (int32_t number = 50; number <= 55; ++number) set(number, 0, false);  // DATAX0..Z1
        set(57, 0x00, false);                                                     // FIFO_STATUS
        return registers;
    }();
    return map;
}

int16_t gsensorCounts(int32_t acceleration, int32_t dataFormat) {
    const int32_t range = dataFormat & kRangeBits;
    const bool fullResolution = (dataFormat & kFullResolutionBit) != 0;
    // Full resolution keeps 256 counts per g and widens the field with the range; 10-bit mode
    // keeps the field and halves the counts per g with each doubling of the range.
    const int32_t bits = fullResolution ? kFixedResolutionBits + range : kFixedResolutionBits;
    // In 10-bit mode at +-4 g (range 1), 256 becomes 128; the division rounds toward zero.
    const int64_t scaled = fullResolution ? acceleration : acceleration / (int64_t{1} << range);
    // 10 bits allow -512 to 511; full resolution at +-16 g has 13 bits and allows -4096 to 4095.
    const int64_t limit = int64_t{1} << (bits - 1);
    const int64_t counts = std::clamp<int64_t>(scaled, -limit, limit - 1);
    const bool leftJustified = (dataFormat & kJustifyBit) != 0;
    // 10-bit counts move up 6 places, so -512 becomes -32768, which just fits int16_t.
    const int64_t placed = leftJustified ? counts * (int64_t{1} << (16 - bits)) : counts;
    return static_cast<int16_t>(placed);
}

bool gsensorRangeValid(int32_t first, int32_t count) {
    // Subtracts first from the register count instead of adding it to count, which could overflow.
    return first >= 0 && count >= 1 && first < kGsensorRegisterCount &&
           count <= kGsensorRegisterCount - first;
}

bool readGsensorRegisters(DeviceState& state, int32_t first, int32_t count, uint8_t* out) {
    if (out == nullptr || !rangeMapped(first, count)) return false;
    // Sampled once before the loop, so the low and high bytes of a multi-register read belong to
    // the same sample. This means a read also changes the state.
    sampleAcceleration(state);
    for (int32_t k = 0; k < count; ++k) {
        out[k] = static_cast<uint8_t>(registerValue(state, first + k));
    }
    return true;
}

bool writeGsensorRegisters(DeviceState& state, int32_t first, int32_t count, const uint8_t* data) {
    if (data == nullptr || !rangeMapped(first, count)) return false;
    std::vector<std::pair<std::string, int32_t>> values;
    for (int32_t k = 0; k < count; ++k) {
        // findRegister cannot return null here, because rangeMapped found each register. Skipped
        // registers still use up their byte: a two-byte write at 48 drops data[0] and stores
        // data[1] in register 49.
        if (findRegister(first + k)->writable) values.emplace_back(registerKey(first + k), data[k]);
    }
    // A range of read-only registers alone succeeds with nothing to store.
    return values.empty() || state.applyIntegers(values);
}

}  // namespace qhn::device_sim
