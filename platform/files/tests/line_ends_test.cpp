/*
 * Runs texts with bare LFs, CRLFs, blank lines and a lone CR through withSystemLineEnds and
 * compares them with what the platform built for should give.
 */
#include <gtest/gtest.h>

#include "files/text_file.h"

namespace qhn::files::test {

namespace {

struct LineEndsCase {
    const char* text;
    const char* windows;  // what Windows' editors expect; elsewhere the text stays as it is
};

TEST(LineEndsTest, TextForPeopleGetsTheSystemsLineEnds) {
    // In the mixed row the first line end keeps its single CR, and only the bare LF after "mixed"
    // gains one.
    const LineEndsCase cases[] = {
        {"", ""},
        {"no line end", "no line end"},
        {"[profile]\nformat = 1\n", "[profile]\r\nformat = 1\r\n"},
        {"\n\nblank lines\n", "\r\n\r\nblank lines\r\n"},
        {"already\r\nmixed\n", "already\r\nmixed\r\n"},
        {"a lone CR\r stays\n", "a lone CR\r stays\r\n"},
    };
    for (const LineEndsCase& c : cases) {
#ifdef _WIN32
        EXPECT_EQ(withSystemLineEnds(c.text), c.windows) << c.text;
#else
        EXPECT_EQ(withSystemLineEnds(c.text), c.text);
#endif
    }
}

}  // namespace

}  // namespace qhn::files::test
