#pragma once

#include <algorithm>
#include <string>

namespace qhn::device_settings {

// A text the library wrote into [begin, end): up to its NUL, or all of it when it has none, so
// that a text without its NUL is never read past its buffer.
template <typename Char>
std::basic_string<Char> TextWithin(const Char* begin, const Char* end) {
    return {begin, std::find(begin, end, Char{})};
}

template <typename Buffer>
auto TextWithin(const Buffer& buffer) {
    return TextWithin(buffer.data(), buffer.data() + buffer.size());
}

}  // namespace qhn::device_settings
