#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace qhn::device_settings {

// The SMS content, which the device holds in the coding that its SMS coding type names: 8-bit
// text, or UTF-16 with its length in code units.
enum class SmsCoding { k8Bit, kUtf16 };
using SmsText = std::variant<std::string, std::u16string>;  // 8-bit, UTF-16

// The SMS coding type's values.
constexpr std::int32_t kSmsCoding8Bit = 0;
constexpr std::int32_t kSmsCodingUtf16 = 1;
// The content's buffers: bytes of the 8-bit text, code units of the UTF-16 text, each with its
// NUL.
constexpr std::int32_t kSmsBytes = 128;
constexpr std::int32_t kSmsUnits = 64;

// The coding a coding type's value names; nothing for a value that names none.
std::optional<SmsCoding> SmsCodingOf(std::int32_t codingType);

// A read or a write of the content: the library function it called (null when it called none)
// and whether the call succeeded.
struct SmsCall {
    const char* function;
    bool ok;
};

// Reads the content in the coding given into text, within its buffer.
SmsCall ReadSmsContent(SmsCoding coding, SmsText& text);
// Sends a text in its own coding: 8-bit text cut between characters to the 127 bytes the
// device holds, UTF-16 cut to 63 code units; nothing is sent when that cut would split a
// surrogate pair.
SmsCall WriteSmsContent(const SmsText& text);

}  // namespace qhn::device_settings
