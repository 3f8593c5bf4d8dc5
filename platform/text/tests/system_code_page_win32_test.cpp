// The rules beside the system's conversions they stand in for, and the narrow texts of the ANSI
// code page the run is in (scripts/windows.sh runs these tests in 1252 and in 1251).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "text/system_code_page.h"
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

// A run that names its code page (QHN_TEST_ANSI_CODE_PAGE) is in it: the narrow texts below are
// then read as that code page's, and a prefix that did not switch fails here.
TEST(AnsiCodePage, IsTheOneTheRunAsksFor) {
    const char* asked = std::getenv("QHN_TEST_ANSI_CODE_PAGE");
    if (asked == nullptr) GTEST_SKIP() << "the run names no code page";
    EXPECT_EQ(GetACP(), static_cast<UINT>(std::strtoul(asked, nullptr, 10)));
}

TEST(AnsiCodePage, EveryByteSurvivesTheWideFormInAOneByteCodePage) {
    CPINFO info{};
    ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
    if (info.MaxCharSize != 1) GTEST_SKIP() << "the ANSI code page has characters of more bytes";
    std::string everyByte;
    for (int byte = 0x20; byte < 0x100; ++byte) everyByte += static_cast<char>(byte);
    EXPECT_EQ(narrowOfWide(wideOfNarrow(everyByte)), everyByte);
}

// The same bytes are other characters in another code page; a character the code page lacks is
// "?" (not its look-alike), and has no exact narrow form.
TEST(AnsiCodePage, NarrowTextsAreTheCodePagesCharacters) {
    const struct {
        UINT codePage;
        std::string narrow;
        std::u16string wide;
        std::u16string lacking;  // a character the code page lacks
    } cases[] = {
        {1252, "Z\xFCrich 30\xB0", u"Z\u00FCrich 30\u00B0", u"\u041C"},
        {1251, "\xCC\xE0\xF8\xE8\xED\xE0 30\xB0", u"\u041C\u0430\u0448\u0438\u043D\u0430 30\u00B0",
         u"\u00FC"},
    };
    bool tested = false;
    for (const auto& c : cases) {
        if (c.codePage != GetACP()) continue;
        tested = true;
        EXPECT_EQ(wideOfNarrow(c.narrow), c.wide);
        EXPECT_EQ(narrowOfWide(c.wide), c.narrow);
        EXPECT_EQ(wideOfNarrowExactly(c.narrow), c.wide);
        EXPECT_EQ(narrowOfWideExactly(c.wide), c.narrow);
        EXPECT_EQ(narrowOfWide(u"a" + c.lacking), "a?");
        EXPECT_EQ(narrowOfWideExactly(u"a" + c.lacking), std::nullopt);
        // Best fit would make a macron's A the letter A: a name of another file.
        EXPECT_EQ(narrowOfWide(u"\u0100"), "?");
        EXPECT_EQ(narrowOfWideExactly(u"\u0100.BIN"), std::nullopt);
    }
    if (!tested) GTEST_SKIP() << "no case for code page " << GetACP();
}

}  // namespace
}  // namespace qhn::text
