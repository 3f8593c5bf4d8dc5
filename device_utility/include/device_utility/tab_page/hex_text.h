#pragma once

#include <cstdint>

namespace qhn::device_utility {

// Hex text to integer: each of the 16 hex digits (either case) adds its value times 16 to the
// power of its position counted from the right end; any other character adds nothing but still
// takes its position. So "0xFF", "FF" and "ff" give 255, "1x" gives 16 and "" gives 0. The sum is
// taken modulo 2^32, which only matters for texts longer than 8 characters.
std::int32_t HexTextToInt(const char* text);

}  // namespace qhn::device_utility
