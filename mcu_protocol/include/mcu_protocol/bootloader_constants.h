#pragma once

#include <string_view>

// Both values are build settings (CMake cache variables QHN_MCU_GUARD_WORD and
// QHN_MCU_FINISH_PATTERN) and must equal what the MCU's bootloader expects.
#if !defined(QHN_MCU_GUARD_WORD) || !defined(QHN_MCU_FINISH_PATTERN)
#error "QHN_MCU_GUARD_WORD and QHN_MCU_FINISH_PATTERN come from the build"
#endif

namespace qhn::mcu {

// Payload of the guard-word command, sent right before the flash erase: six upper-case letters.
inline constexpr std::string_view kGuardWord = QHN_MCU_GUARD_WORD;
static_assert(kGuardWord.size() == 6, "the guard word has six letters");

// Payload of the finish command, sent after the version block has been written.
inline constexpr std::string_view kFinishPattern = QHN_MCU_FINISH_PATTERN;
static_assert(kFinishPattern.size() == 16, "the finish pattern has sixteen characters");

}  // namespace qhn::mcu
