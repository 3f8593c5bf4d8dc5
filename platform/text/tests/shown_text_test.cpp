/*
 * Checks shownText against a table of texts, limits and expected outputs, covering control
 * characters, ill-formed bytes, a NUL inside, non-ASCII text and cuts at the limit.
 */
#include "text/shown_text.h"

#include <gtest/gtest.h>

namespace qhn::text {
namespace {

// The limit excludes the dots, so "abcdef" with 4 expects seven bytes. The NUL row gives its
// length, as the literal alone would end at "inter".
TEST(ShownText, EscapesWhatCouldMoveTheCursorOrSplitTheLineAndCutsBetweenCharacters) {
    const struct {
        std::string text;
        std::size_t maxBytes;
        const char* shown;
    } cases[] = {
        {"fleet.ini", 80, "fleet.ini"},
        {"Prüfung 画像", 80, "Prüfung 画像"},
        {"a\nb\r\x1b[2J\t\x7f", 80, "a\\x0ab\\x0d\\x1b[2J\\x09\\x7f"},
        {std::string("inter\0net", 9), 80, "inter\\x00net"},
        {"\xff\xc3", 80, "\\xff\\xc3"},
        {"C:\\fleet.ini", 80, "C:\\fleet.ini"},
        {"abcdef", 4, "abcd..."},
        {"abcü", 4, "abc..."},  // the cut never splits the two bytes of ü
        {"ab\n", 4, "ab..."},
        {"", 4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(shownText(c.text, c.maxBytes), c.shown) << c.shown;
}

}  // namespace
}  // namespace qhn::text
