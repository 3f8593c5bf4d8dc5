// The hex-text parser fed arbitrary texts: the whole input up to its first NUL is the text. Its
// result must equal a straightforward reference of the definition (each hex digit adds its value
// times 16 to the power of its position from the right end, other characters add nothing but
// keep their position), taken modulo 2^32; texts of up to 7 characters, the most its callers
// read, must give the exact sum.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "device_utility/tab_page/hex_text.h"

namespace {

constexpr std::size_t kCallerReadLimit = 7;

std::uint64_t ReferenceDigit(char c) {
    const std::string digits = "0123456789ABCDEF";
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    const std::size_t found = digits.find(upper);
    return found == std::string::npos ? 0 : found;
}

// Exact for up to 16 characters; positions of 8 and more add multiples of 2^32 only, so the
// reference keeps the last 8 characters of longer texts.
std::uint64_t Reference(const std::string& text) {
    const std::string tail = text.size() > 8 ? text.substr(text.size() - 8) : text;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        std::uint64_t power = 1;
        for (std::size_t p = 0; p < tail.size() - 1 - i; ++p) power *= 16;
        sum += ReferenceDigit(tail[i]) * power;
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    const std::int32_t result = qhn::device_utility::HexTextToInt(text.c_str());
    const std::uint64_t expected = Reference(text);
    if (static_cast<std::uint32_t>(result) != static_cast<std::uint32_t>(expected)) std::abort();
    if (text.size() <= kCallerReadLimit && static_cast<std::uint64_t>(result) != expected) {
        std::abort();
    }
    return 0;
}
