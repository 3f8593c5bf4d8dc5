// Parts of the model on their own: text rules, UTF conversions, the drifting live inputs.

#include <gtest/gtest.h>

#include "device_state.h"
#include "live_inputs.h"
#include "text_rules.h"

namespace qhn::device_sim {
namespace {

struct TextCase {
    TextRule rule;
    size_t maxLength;
    const char* text;
    bool fits;
};

TEST(DeviceTextRules, AcceptAndRefuse) {
    // For Utf8Sms the limit counts UTF-16 units, not bytes: two three-byte characters fit a limit
    // of 2, and one four-byte character needs 2 units, so it fails with 1. Hex16 wants exactly 16
    // digits. Dial accepts an empty text, which Ipv4 refuses, and takes a plus sign at the start
    // but not in the middle.
    const TextCase cases[] = {
        {TextRule::Ipv4, 15, "0.0.0.0", true},
        {TextRule::Ipv4, 15, "255.255.255.255", true},
        {TextRule::Ipv4, 15, "256.1.1.1", false},
        {TextRule::Ipv4, 15, "1.1.1", false},
        {TextRule::Ipv4, 15, "1.1.1.1.1", false},
        {TextRule::Ipv4, 15, "1..1.1", false},
        {TextRule::Ipv4, 15, "0001.1.1.1", false},
        {TextRule::Ipv4, 15, " 1.1.1.1", false},
        {TextRule::Ipv4, 15, "", false},
        {TextRule::Dial, 19, "+886912345678", true},
        {TextRule::Dial, 19, "*#06#", true},
        {TextRule::Dial, 19, "", true},
        {TextRule::Dial, 19, "12+3", false},
        {TextRule::Dial, 4, "12345", false},
        {TextRule::Printable, 15, "Caf\xC3\xA9 17", true},
        {TextRule::Printable, 15, "a\x7F", false},
        {TextRule::Hex16, 16, "0123456789abcdef", true},
        {TextRule::Hex16, 16, "0123456789abcdeg", false},
        {TextRule::Hex16, 16, "0123", false},
        {TextRule::Utf8Sms, 2, "\xE8\xBB\x8A\xE8\xBC\x9B", true},
        {TextRule::Utf8Sms, 2, "\xF0\x9F\x9A\x97", true},
        {TextRule::Utf8Sms, 1, "\xF0\x9F\x9A\x97", false},
        {TextRule::Utf8Sms, 9, "\xC0\xAF", false},      // overlong
        {TextRule::Utf8Sms, 9, "\xED\xA0\x80", false},  // surrogate
        {TextRule::Utf8Sms, 9, "\xE8\xBB", false},      // cut short
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(textFits(c.rule, c.maxLength, c.text), c.fits) << '"' << c.text << '"';
    }
}

TEST(DeviceTextRules, Utf16RoundTripAndMalformedInput) {
    // One character for each UTF-8 length from one to four bytes. The last is a surrogate pair in
    // UTF-16, so both directions have to combine or split it.
    const std::u16string text = u"A\u00B0\u8eca\U0001F697";
    const auto utf8 = utf16ToUtf8(text);
    ASSERT_TRUE(utf8);
    EXPECT_EQ(*utf8, "A\xC2\xB0\xE8\xBB\x8A\xF0\x9F\x9A\x97");
    EXPECT_EQ(utf8ToUtf16(*utf8), text);
    // A low surrogate on its own, then a high one followed by a letter. Neither has a UTF-8 form,
    // so the result is empty rather than a substitute character.
    EXPECT_FALSE(utf16ToUtf8(std::u16string(1, char16_t(0xDC00))));
    EXPECT_FALSE(utf16ToUtf8(std::u16string{char16_t(0xD800), u'a'}));
}

TEST(DeviceLiveInputs, WanderWithinTheirBands) {
    DeviceState state;
    LiveInputs live;
    // Start at the opposite extremes, so that the first sample sets both.
    int32_t lowest = INT32_MAX, highest = INT32_MIN;
    for (int i = 0; i < 5000; ++i) {
        live.advance(state, 1);
        const int32_t millivolts = *state.integer("SupplyVoltage");
        lowest = std::min(lowest, millivolts);
        highest = std::max(highest, millivolts);
        ASSERT_GE(*state.integer("SmartBatteryCapacity"), 15);
        ASSERT_LE(*state.integer("SmartBatteryCapacity"), 100);
        ASSERT_GE(*state.integer("Acceleration.2"), 232);
        ASSERT_LE(*state.integer("Acceleration.2"), 280);
        ASSERT_GE(*state.integer("InputFrequency"), 0);
    }
    EXPECT_GE(lowest, 12000);
    EXPECT_LE(highest, 13800);
    // The band checks alone would also pass for a voltage that never changes.
    EXPECT_GT(highest - lowest, 100) << "the supply voltage moves";
}

TEST(DeviceLiveInputs, ValueSetOutsideItsBandCreepsBack) {
    DeviceState state;
    // Well below the band that starts at 12000. Ten steps bring it to 9010, one millivolt a step,
    // so a value set by hand is not pulled back at once.
    state.setInteger("SupplyVoltage", 9000);
    LiveInputs live;
    live.advance(state, 10);
    EXPECT_EQ(state.integer("SupplyVoltage"), 9010);
}

// Only live inputs may drift; a setting and a version number must be the same after 1000 steps.
TEST(DeviceLiveInputs, SettingsStayPut) {
    DeviceState state;
    LiveInputs live;
    live.advance(state, 1000);
    EXPECT_EQ(state.integer("PanelBrightness"), 8);
    EXPECT_EQ(state.integer("MCUVersion"), 7);
}

}  // namespace
}  // namespace qhn::device_sim
