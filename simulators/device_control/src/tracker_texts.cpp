#include "tracker_texts.h"

#include <algorithm>
#include <optional>

#include "text_rules.h"

namespace qhn::device_sim {
namespace {

// A copy, not qhn_text: the stand-in plays the device and must not share the suite's mistakes.
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Copies text into buffer: all of it that fits in capacity units with a NUL after it, or, for a
// fixed-width field, all that fits in capacity units with a NUL only when there is room left.
template <typename Char>
void copyOut(const std::basic_string<Char>& text, Char* buffer, size_t capacity, bool fixed) {
    const size_t room = fixed ? capacity : capacity - 1;
    size_t copied = std::min(text.size(), room);
    if constexpr (sizeof(Char) == 2) {
        if (copied > 0 && copied < text.size() && isHighSurrogate(text[copied - 1])) --copied;
    }
    std::copy_n(text.begin(), copied, buffer);
    if (copied < capacity) buffer[copied] = Char{};
}

}  // namespace

bool fixedWidthTexts(const DeviceState& state) {
    return state.integer(kFixedWidthTextsKey).value_or(0) != 0;
}

bool copyTrackerText(const DeviceState& state, const std::string& key, char* buffer,
                     int32_t capacity) {
    const std::optional<std::string> text = state.text(key);
    if (!text || buffer == nullptr || capacity <= 0) return false;
    copyOut(*text, buffer, static_cast<size_t>(capacity), fixedWidthTexts(state));
    return true;
}

bool copyTrackerText16(const DeviceState& state, const std::string& key, char16_t* buffer,
                       int32_t capacity) {
    if (buffer == nullptr || capacity <= 0) return false;
    const auto units = utf8ToUtf16(state.text(key).value_or(""));
    if (!units) return false;
    copyOut(*units, buffer, static_cast<size_t>(capacity), fixedWidthTexts(state));
    return true;
}

}  // namespace qhn::device_sim
