#pragma once

#include <cstddef>
#include <cstdint>

namespace qhn::mcu {

// CRC-8 with polynomial 0x5A, MSB first, initial value 0, no reflection and no final XOR,
// computed a nibble at a time. The check value of "123456789" is 0xC6.
uint8_t crc8(const uint8_t* data, size_t size);

}  // namespace qhn::mcu
