#include <gtest/gtest.h>
#include <windows.h>

#include "text/cut_text.h"

namespace qhn::text {
namespace {

// In a one-byte code page (1252, 1251) every byte is a character: bytes that UTF-8 would take
// for a sequence's continuation ("°" is 0xB0) are cut like any other.
TEST(CutText, OneByteCodePageTextsAreCutAtAnyByte) {
    CPINFO info{};
    ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
    if (info.MaxCharSize != 1) GTEST_SKIP() << "the ANSI code page has characters of more bytes";
    const struct {
        std::string text;
        std::size_t maxBytes;
        std::string cut;
    } cases[] = {
        {"abcd", 3, "abc"},
        {"40\xB0\xB0", 3, "40\xB0"},
        {"\xC3\xA9\xE9", 1, "\xC3"},
        {"\x80\x80\x80", 2, "\x80\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutText(c.text, c.maxBytes), c.cut) << c.text;
    }
}

}  // namespace
}  // namespace qhn::text
