// The firmware trait of fixed-width tracker texts: a text that fills the caller's buffer comes
// back with no NUL; nothing is ever written past the buffer.

#include <algorithm>
#include <cstring>
#include <string>

#include "device_fixture.h"

namespace qhn::device_sim::test {
namespace {

using TrackerTextsTest = DeviceTest;

// FixedWidthTexts switches the getters between two ways of ending a text that does not leave room
// for a NUL. Both tests set the switch and the text through the control functions, then read into
// a buffer filled with 'x' and compare it by explicit length, since there may be no NUL to stop
// at.
TEST_F(TrackerTextsTest, FixedWidthTextsFillTheBufferWithoutANul) {
    ASSERT_EQ(QHN5876Sim_SetState("FixedWidthTexts", 1), 1);
    ASSERT_EQ(QHN5876Sim_SetText("MachineName", "BUS-17"), 1);
    char buffer[10];

    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(GetIMEI(buffer, 8), 1);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "35693803xx") << "8 digits, no NUL";

    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(GetMachineName(buffer, 6), 1);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "BUS-17xxxx") << "a text as long as the buffer";

    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(GetMachineName(buffer, 8), 1);
    // Index 6 holds the NUL and index 7 keeps its 'x', so the rest is not padded. The explicit 8
    // keeps the embedded NUL in the expected string.
    EXPECT_EQ(std::string(buffer, 8), std::string("BUS-17\0x", 8)) << "a shorter text ends";

    // With the switch off, the same capacity of 8 yields seven digits and a NUL.
    ASSERT_EQ(QHN5876Sim_SetState("FixedWidthTexts", 0), 1);
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(GetIMEI(buffer, 8), 1);
    EXPECT_EQ(std::string(buffer, 8), std::string("3569380\0", 8)) << "factory firmware";
}

TEST_F(TrackerTextsTest, FixedWidthUtf16ContentNeverEndsInHalfAPair) {
    ASSERT_EQ(QHN5876Sim_SetState("FixedWidthTexts", 1), 1);
    ASSERT_EQ(QHN5876Sim_SetText("SMSContent_Unicode", "ab\xF0\x9F\x9A\x97"), 1);  // 4 units
    char16_t buffer[5];
    std::fill(std::begin(buffer), std::end(buffer), u'x');
    ASSERT_EQ(GetSMSContent_Unicode(buffer, 4), 1);
    EXPECT_EQ(std::u16string(buffer, 5), u"ab\U0001F697x");

    // Refilled because the previous read left half of the pair at index 3, where the next check
    // expects an untouched 'x'.
    std::fill(std::begin(buffer), std::end(buffer), u'x');
    ASSERT_EQ(GetSMSContent_Unicode(buffer, 3), 1);
    EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"ab\0x", 4))
        << "the pair does not fit: the text ends before it";
}

}  // namespace
}  // namespace qhn::device_sim::test
