/*
 * Converts between narrow texts of the ANSI code page and UTF-16 through the Windows API. Both
 * helpers call the system twice, first without a buffer to learn the length, then to fill a string
 * of that size. The exact variants ask for stricter checking and pass a failure on as nullopt,
 * while the plain ones turn it into an empty string.
 */
#include "text/system_code_page.h"

#include <windows.h>

namespace qhn::text {

// The pointer casts between char16_t and wchar_t below rely on units of equal size.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide texts are UTF-16 on Windows");

namespace {

std::optional<std::u16string> wideOf(std::string_view narrow, DWORD flags) {
    // The system call fails for a size of 0, so an empty text is answered here and does not count
    // as a failure.
    if (narrow.empty()) return std::u16string();
    const int size = static_cast<int>(narrow.size());
    const int length = MultiByteToWideChar(CP_ACP, flags, narrow.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_ACP, flags, narrow.data(), size, reinterpret_cast<wchar_t*>(wide.data()),
                        length);
    return wide;
}

// In the UTF-8 code page the system takes neither the best-fit flag nor the default-character
// report: there only a lone surrogate does not convert exactly.
std::optional<std::string> narrowOf(std::u16string_view wide, bool exactly) {
    if (wide.empty()) return std::string();
    const bool utf8 = GetACP() == CP_UTF8;
    // Without best fit, U+0100 becomes the default character, not the letter A.
    const DWORD flags = utf8 ? (exactly ? WC_ERR_INVALID_CHARS : 0) : WC_NO_BEST_FIT_CHARS;
    BOOL defaulted = FALSE;
    BOOL* const report = utf8 || !exactly ? nullptr : &defaulted;
    const auto* units = reinterpret_cast<const wchar_t*>(wide.data());
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_ACP, flags, units, size, nullptr, 0, nullptr, report);
    // defaulted can turn true only when report points to it, so a substituted character is refused
    // by the exact conversion alone.
    if (length <= 0 || defaulted) return std::nullopt;
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, units, size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace

std::u16string wideOfNarrow(std::string_view narrow) { return wideOf(narrow, 0).value_or(u""); }

std::string narrowOfWide(std::u16string_view wide) { return narrowOf(wide, false).value_or(""); }

std::optional<std::string> narrowOfWideExactly(std::u16string_view wide) {
    return narrowOf(wide, true);
}

std::optional<std::u16string> wideOfNarrowExactly(std::string_view narrow) {
    return wideOf(narrow, MB_ERR_INVALID_CHARS);
}

}  // namespace qhn::text
