#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/cut_text.h"

namespace qhn::device_settings {

// A text in a zeroed buffer of Capacity bytes, cut to Capacity - 1 between characters, and its
// length up to the first NUL: what the library's text setters take.
template <std::size_t Capacity>
struct FixedText {
    explicit FixedText(const std::string& text) {
        text::cutText(text, Capacity - 1).copy(bytes.data(), Capacity - 1);
        length = static_cast<std::int32_t>(strnlen(bytes.data(), Capacity));
    }
    std::array<char, Capacity> bytes{};
    std::int32_t length = 0;
};

}  // namespace qhn::device_settings
