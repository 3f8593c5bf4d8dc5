/*
 * Wraps the Windows conversion calls for std::string and std::wstring. Each conversion measures
 * with a null buffer, allocates that length, then converts into it. The flags are 0, so what does
 * not convert is substituted, not refused.
 */
#include "text/system_conversion.h"

#include <windows.h>

namespace qhn::text {

namespace {

std::wstring wideOf(UINT codePage, const std::string& text) {
    // A size of 0 is an error to the system call.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // With an explicit size no terminator is counted, and a NUL inside the text is converted like
    // any other character.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::wstring wideOfAnsi(const std::string& text) { return wideOf(CP_ACP, text); }

std::wstring wideOfUtf8(const std::string& utf8) { return wideOf(CP_UTF8, utf8); }

std::string ansiOfWide(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace qhn::text
