/*
 * Runs the conversion rules over the shared tables and compares each result with the row's
 * expected column.
 */
#include "text/utf_conversion.h"

#include <gtest/gtest.h>

#include "utf_cases.h"

namespace qhn::text {
namespace {

TEST(TextRules, Utf8ToUtf16RefusesOrKeepsWhatIsNotWellFormed) {
    for (const Utf8Case& c : kUtf8Cases) {
        EXPECT_EQ(utf16Refusing(c.utf8), c.refusing) << c.what;
        // isUtf8 has no column of its own: it must be true exactly where the refusing conversion
        // has a result.
        EXPECT_EQ(isUtf8(c.utf8), c.refusing.has_value()) << c.what;
        EXPECT_EQ(utf16Keeping(c.utf8), c.keeping) << c.what;
    }
}

// The round trip at the end covers lone surrogates too: D83D becomes ED A0 BD and is read back as
// D83D.
TEST(TextRules, Utf16ToUtf8ReplacesRefusesOrKeepsLoneSurrogates) {
    for (const Utf16Case& c : kUtf16Cases) {
        EXPECT_EQ(utf8Replacing(c.utf16), c.replacing) << c.what;
        EXPECT_EQ(utf8Refusing(c.utf16), c.refusing) << c.what;
        EXPECT_EQ(utf8Keeping(c.utf16), c.keeping) << c.what;
        // A wide text comes back unit for unit through its narrow form.
        EXPECT_EQ(utf16Keeping(utf8Keeping(c.utf16)), c.utf16) << c.what;
    }
}

}  // namespace
}  // namespace qhn::text
