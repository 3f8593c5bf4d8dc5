#pragma once

#include <cstddef>
#include <string>

namespace qhn::text::detail {

// A UTF-8 text cut to at most maxBytes bytes, never inside a sequence.
std::string cutUtf8(const std::string& text, std::size_t maxBytes);

}  // namespace qhn::text::detail
