#include "text/cut_text.h"

#include <gtest/gtest.h>

namespace qhn::text {
namespace {

TEST(CutText, NarrowTextsAreCutBetweenCharacters) {
    const struct {
        std::string text;
        std::size_t maxBytes;
        std::string cut;
    } cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"a\xC3\xA9", 2, "a"},  // e-acute is two bytes
        {"a\xC3\xA9", 3, "a\xC3\xA9"},
        {"40\xC2\xB0"
         "C",
         3, "40"},                                        // the degree sign
        {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},  // the euro sign is three bytes
        {"\xF0\x9F\x98\x80x", 3, ""},                     // four bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutText(c.text, c.maxBytes), c.cut) << c.text;
    }
}

}  // namespace
}  // namespace qhn::text
