#pragma once

#include <cstdint>

namespace qhn::mcu {

// Payload of the guard-word command, sent right before the flash erase: six upper-case letters
// the bootloader expects.
inline constexpr uint8_t kGuardWord[6] = {'Q', 'H', 'N', 'E', 'R', 'S'};

// Payload of the finish command, sent after the version block has been written.
inline constexpr uint8_t kFinishPattern[16] = {'Q', 'H', 'N', '-', 'M', 'C', 'U', '-',
                                               'F', 'I', 'N', 'I', 'S', 'H', 'E', 'D'};

}  // namespace qhn::mcu
