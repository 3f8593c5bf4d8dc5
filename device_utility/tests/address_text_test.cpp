// The IPv4 address texts of the Tracker page: read as "%d.%d.%d.%d" reads them into its address
// controls, and written from the controls' fields.

#include "device_utility/tab_page/address_text.h"

#include <gtest/gtest.h>

namespace qhn::device_utility {
namespace {

TEST(AddressText, ReadsFourNumbersAsScanfDoesEachCutToItsLowByte) {
    struct Case {
        const char* text;
        AddressFields fields;
    };
    const Case cases[] = {
        {"10.0.0.1", {10, 0, 0, 1}},
        {"255.255.255.255", {255, 255, 255, 255}},
        {"", {0, 0, 0, 0}},
        // Each number keeps its low 8 bits, also one too large for an int.
        {"255.255.255.256", {255, 255, 255, 0}},
        {"1.2.3.9999999999", {1, 2, 3, 255}},
        // Blanks and a sign before a number; a negative one wraps.
        {"+1. -2.\t3.\n4", {1, 254, 3, 4}},
        {" 300.-1.x.4", {44, 255, 0, 0}},
        // A field that does not parse stays 0, and so do those after it.
        {"1..2.3", {1, 0, 0, 0}},
        {"- 1.2.3.4", {0, 0, 0, 0}},
        {"1.2", {1, 2, 0, 0}},
        {"1 .2.3.4", {1, 0, 0, 0}},
        // What follows the fourth number is not read.
        {"1.2.3.4.5", {1, 2, 3, 4}},
        {"1.2.3.4x", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddressFieldsOf(c.text), c.fields) << '"' << c.text << '"';
    }
}

TEST(AddressText, WritesTheFieldsInDecimalWithDots) {
    EXPECT_EQ(AddressText({192, 168, 1, 10}), "192.168.1.10");
    EXPECT_EQ(AddressText({0, 0, 0, 0}), "0.0.0.0");
    EXPECT_EQ(AddressText({255, 255, 255, 255}), "255.255.255.255");
}

}  // namespace
}  // namespace qhn::device_utility
