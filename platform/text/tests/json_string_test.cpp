#include "text/json_string.h"

#include <gtest/gtest.h>

namespace qhn::text {
namespace {

TEST(JsonString, EscapesWhatJsonNeedsAndKeepsValidUtf8) {
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"ZC264_6958", "\"ZC264_6958\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\n\r\t\x01\x1b\x7f", "\"\\u000a\\u000d\\u0009\\u0001\\u001b\\u007f\""},
        {"D:\\Bilder\\\xc3\xa9t\xc3\xa9.BIN", "\"D:\\\\Bilder\\\\\xc3\xa9t\xc3\xa9.BIN\""},
        {"\xe2\x82\xac \xf0\x9f\x98\x80", "\"\xe2\x82\xac \xf0\x9f\x98\x80\""},
        // Bytes that are no UTF-8 (a code page's e acute, a cut sequence, an overlong form, a
        // surrogate) become the code point of their value.
        {"\xe9t\xe9", "\"\\u00e9t\\u00e9\""},
        {"\xe2\x82", "\"\\u00e2\\u0082\""},
        {"\xc0\xaf", "\"\\u00c0\\u00af\""},
        {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.json;
}

}  // namespace
}  // namespace qhn::text
