#include "mcu_protocol/crc8.h"

namespace qhn::mcu {

namespace {

// Entry i: the register after shifting nibble i, placed in the high half, through four steps.
constexpr uint8_t kNibbleTable[16] = {0x00, 0x5A, 0xB4, 0xEE, 0x32, 0x68, 0x86, 0xDC,
                                      0x64, 0x3E, 0xD0, 0x8A, 0x56, 0x0C, 0xE2, 0xB8};

}  // namespace

uint8_t crc8(const uint8_t* data, size_t size) {
    uint8_t r = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        const uint8_t t = static_cast<uint8_t>((r << 4) ^ kNibbleTable[(r >> 4) ^ (b >> 4)]);
        r = static_cast<uint8_t>((t << 4) ^ kNibbleTable[(t >> 4) ^ (b & 0x0F)]);
    }
    return r;
}

}  // namespace qhn::mcu
