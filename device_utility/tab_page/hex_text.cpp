#include "device_utility/tab_page/hex_text.h"

namespace qhn::device_utility {

namespace {

// Value of a hex digit of either case, 0 for any other byte. Works on the byte values alone, so
// bytes above 127 need no character classification.
std::uint32_t DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    return 0;
}

}  // namespace

std::int32_t HexTextToInt(const char* text) {
    // Horner's rule in unsigned arithmetic: each step shifts the earlier characters one position
    // to the left, which gives the same sum of digit * 16^position, wrapped at 2^32.
    std::uint32_t sum = 0;
    for (const char* c = text; *c != '\0'; ++c) sum = sum * 16 + DigitValue(*c);
    if (sum <= INT32_MAX) return static_cast<std::int32_t>(sum);
    return -static_cast<std::int32_t>(~sum) - 1;
}

}  // namespace qhn::device_utility
