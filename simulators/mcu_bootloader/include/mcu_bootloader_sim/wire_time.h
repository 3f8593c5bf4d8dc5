#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace qhn::mcu_sim {

// The bootloader line: 115200 baud, one start bit, eight data bits and one stop bit per byte.
constexpr uint64_t kLineBaud = 115200;
constexpr uint64_t kBitsPerByte = 10;

// Time the line needs to carry `bytes` bytes (86.8 us each).
constexpr std::chrono::nanoseconds wireTime(uint64_t bytes) {
    return std::chrono::nanoseconds(bytes * kBitsPerByte * 1'000'000'000ULL / kLineBaud);
}

}  // namespace qhn::mcu_sim
