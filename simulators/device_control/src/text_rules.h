#pragma once

#include <optional>
#include <string>

#include "device_fields.h"

namespace qhn::device_sim {

// True when text may be stored in a field of this rule and length limit.
bool textFits(TextRule rule, size_t maxLength, const std::string& text);

// A copy, not qhn_text: the stand-in plays the device and must not share the suite's mistakes.
// UTF-8 to UTF-16 and back; nullopt for malformed input (bad bytes, lone surrogates).
std::optional<std::u16string> utf8ToUtf16(const std::string& text);
std::optional<std::string> utf16ToUtf8(const std::u16string& text);

}  // namespace qhn::device_sim
