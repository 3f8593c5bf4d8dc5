// The hex-text parser the G-Sensor and iButton pages read their entry fields with.

#include "device_utility/tab_page/hex_text.h"

#include <gtest/gtest.h>

namespace qhn::device_utility {
namespace {

TEST(HexTextToInt, SumsHexDigitsByTheirPositionFromTheRight) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"0xFF", 0xFF},
        {"FF", 0xFF},
        {"ff", 0xFF},
        {"0XfF", 0xFF},
        {"1FF", 0x1FF},  // callers keep the low byte, 0xFF
        {"0A", 0x0A},
        {"0x3A", 0x3A},
        {"1", 0x01},
        {"", 0},
        {"xyz", 0},
        // Other characters add nothing but keep their position.
        {"1x", 0x10},
        {"1 2", 0x102},
        {"A-", 0xA0},
        // Bytes above 127 are other characters too, whatever the locale says.
        {"\xE9"
         "A",
         0x0A},
        {"A\xFF", 0xA0},
        // The longest text a caller reads, 7 characters.
        {"FFFFFFF", 0x0FFFFFFF},
        {"1234567", 0x1234567},
        // Longer texts wrap at 2^32.
        {"FFFFFFFF", -1},
        {"80000000", INT32_MIN},
        {"123456789", 0x23456789},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexTextToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace qhn::device_utility
