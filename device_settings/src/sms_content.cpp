#include "device_settings/sms_content.h"

#include <algorithm>
#include <array>

#include "device_control/qhn5876.h"
#include "device_settings/device_text.h"
#include "fixed_text.h"
#include "library_call.h"

namespace qhn::device_settings {

namespace {

using Read8Bit = LibraryCall<std::int32_t(char* buffer, std::int32_t capacity)>;
using ReadUtf16 = LibraryCall<std::int32_t(char16_t* buffer, std::int32_t capacity)>;
using Write8Bit = LibraryCall<std::int32_t(const char* text, std::int32_t length)>;
using WriteUtf16 = LibraryCall<std::int32_t(const char16_t* text, std::int32_t length)>;

const Read8Bit kRead8Bit =
    QHN_LIBRARY_CALL(Read8Bit, GetSMSContent_ASCII, (char* b, std::int32_t n), b, n);
const ReadUtf16 kReadUtf16 =
    QHN_LIBRARY_CALL(ReadUtf16, GetSMSContent_Unicode, (char16_t* b, std::int32_t n), b, n);
const Write8Bit kWrite8Bit =
    QHN_LIBRARY_CALL(Write8Bit, SetSMSContent_ASCII, (const char* t, std::int32_t n), t, n);
const WriteUtf16 kWriteUtf16 =
    QHN_LIBRARY_CALL(WriteUtf16, SetSMSContent_Unicode, (const char16_t* t, std::int32_t n), t, n);

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::optional<SmsCoding> SmsCodingOf(std::int32_t codingType) {
    switch (codingType) {
        case kSmsCoding8Bit:
            return SmsCoding::k8Bit;
        case kSmsCodingUtf16:
            return SmsCoding::kUtf16;
        default:
            return std::nullopt;
    }
}

SmsCall ReadSmsContent(SmsCoding coding, SmsText& text) {
    if (coding == SmsCoding::kUtf16) {
        std::array<char16_t, kSmsUnits> units{};
        const bool ok = kReadUtf16(units.data(), kSmsUnits) == kSuccess;
        if (ok) text = TextWithin(units);
        return {kReadUtf16.name, ok};
    }
    std::array<char, kSmsBytes> bytes{};
    const bool ok = kRead8Bit(bytes.data(), kSmsBytes) == kSuccess;
    if (ok) text = TextWithin(bytes);
    return {kRead8Bit.name, ok};
}

SmsCall WriteSmsContent(const SmsText& text) {
    if (const std::string* bytes = std::get_if<std::string>(&text)) {
        const FixedText<kSmsBytes> fixed(*bytes);
        return {kWrite8Bit.name, kWrite8Bit(fixed.bytes.data(), fixed.length) == kSuccess};
    }
    const std::u16string& units = std::get<std::u16string>(text);
    std::array<char16_t, kSmsUnits> buffer{};
    const std::size_t copied = units.copy(buffer.data(), kSmsUnits - 1);
    // A cut between the two halves of a surrogate pair would send half a character.
    if (copied < units.size() && IsHighSurrogate(buffer[copied - 1])) return {nullptr, false};
    const auto length =
        static_cast<std::int32_t>(std::find(buffer.begin(), buffer.end(), u'\0') - buffer.begin());
    return {kWriteUtf16.name, kWriteUtf16(buffer.data(), length) == kSuccess};
}

}  // namespace qhn::device_settings
