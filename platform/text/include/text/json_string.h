#pragma once

#include <string>

namespace qhn::text {

// A JSON string literal of `text`: quotes, backslashes and control characters escaped, valid
// UTF-8 kept, and any other byte taken as the code point of the same value.
std::string jsonString(const std::string& text);

}  // namespace qhn::text
