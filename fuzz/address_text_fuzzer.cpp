// The address-text reader fed arbitrary texts: the whole input up to its first NUL is the text.
// Its fields must equal what the C library's "%ld.%ld.%ld.%ld" reads, each cut to its low 8
// bits; a number of more digits than a long holds keeps its last 8 digits for that reference,
// which leaves its low 8 bits as they are (10^8 is a multiple of 256). The fields written as
// text must read back as themselves.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "device_utility/tab_page/address_text.h"

namespace {

constexpr std::size_t kKeptDigits = 8;

// The text with each run of digits cut to its last kKeptDigits.
std::string ShortNumbers(const std::string& text) {
    std::string out;
    std::size_t run = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool digit = i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
        if (digit) {
            ++run;
            continue;
        }
        const std::size_t kept = run < kKeptDigits ? run : kKeptDigits;
        out.append(text, i - kept, kept);
        if (i < text.size()) out += text[i];
        run = 0;
    }
    return out;
}

qhn::device_utility::AddressFields Reference(const std::string& text) {
    long field[4] = {0, 0, 0, 0};
    std::sscanf(ShortNumbers(text).c_str(), "%ld.%ld.%ld.%ld", &field[0], &field[1], &field[2],
                &field[3]);
    qhn::device_utility::AddressFields fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = static_cast<std::uint8_t>(static_cast<unsigned long>(field[i]) & 0xFF);
    }
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    const qhn::device_utility::AddressFields fields = qhn::device_utility::AddressFieldsOf(text);
    if (fields != Reference(text)) std::abort();
    const std::string written = qhn::device_utility::AddressText(fields);
    if (qhn::device_utility::AddressFieldsOf(written) != fields) std::abort();
    return 0;
}
