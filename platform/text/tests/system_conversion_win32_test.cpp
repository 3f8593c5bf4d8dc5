// The rules beside the system's conversions they stand in for, and the system's conversion of
// the ANSI code page.
#include <gtest/gtest.h>
#include <windows.h>

#include "text/system_conversion.h"
#include "text/utf_conversion.h"
#include "utf_cases.h"

namespace qhn::text {
namespace {

// The system's UTF-8 conversion that refuses what is not well-formed.
std::optional<std::u16string> systemUtf16Refusing(const std::string& utf8) {
    if (utf8.empty()) return std::u16string();
    const int size = static_cast<int>(utf8.size());
    const DWORD flags = MB_ERR_INVALID_CHARS;
    const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), length);
    return std::u16string(wide.begin(), wide.end());
}

// The system's UTF-8 conversion that replaces what is not well-formed.
std::string systemUtf8Replacing(const std::u16string& utf16) {
    if (utf16.empty()) return {};
    const std::wstring wide(utf16.begin(), utf16.end());
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

TEST(TextRules, RefusingAndReplacingAreTheSystemsUtf8Conversions) {
    for (const Utf8Case& c : kUtf8Cases) {
        EXPECT_EQ(utf16Refusing(c.utf8), systemUtf16Refusing(c.utf8)) << c.what;
    }
    for (const Utf16Case& c : kUtf16Cases) {
        EXPECT_EQ(utf8Replacing(c.utf16), systemUtf8Replacing(c.utf16)) << c.what;
    }
}

TEST(AnsiCodePage, EveryByteSurvivesTheWideFormInAOneByteCodePage) {
    if (GetACP() == CP_UTF8) GTEST_SKIP() << "the ANSI code page is UTF-8";
    std::string everyByte;
    for (int byte = 0x20; byte < 0x100; ++byte) everyByte += static_cast<char>(byte);
    EXPECT_EQ(ansiOfWide(wideOfAnsi(everyByte)), everyByte);
}

}  // namespace
}  // namespace qhn::text
