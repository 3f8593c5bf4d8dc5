// Texts and record tables: cutting to the caller's capacity, refusals, slot records.

#include <cstring>

#include "device_fixture.h"

namespace qhn::device_sim::test {
namespace {

using TextsTest = DeviceTest;

// Texts and records are written through the exported functions and read back through getters or
// the stored state, mostly at the exact edge of a capacity, length or slot range. Buffers are
// often filled with a marker first, so that bytes written and bytes left alone can be told apart.
// Text setters take a length without the NUL, while text getters take a capacity that includes it.
// Record functions take a first slot and a count, and the whole range must exist.
TEST_F(TextsTest, TextsAreCutToCapacityAndAlwaysTerminated) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // Capacity 5 leaves room for four characters and the NUL. Success is tested as nonzero because
    // this function signals failure with 0, as the capacity 0 call below shows.
    EXPECT_NE(Get_BIOS_Version(buffer, 5), 0);
    EXPECT_STREQ(buffer, "QHN5");
    EXPECT_EQ(buffer[5], 'x') << "nothing written past the capacity";

    std::memset(buffer, 'x', sizeof buffer);
    // One byte holds just the NUL, and the call still counts as a success with an empty text.
    EXPECT_EQ(GetIMEI(buffer, 1), 1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(Get_BIOS_Version(buffer, 0), 0) << "no room even for the NUL";
    EXPECT_NE(GetMachineName(buffer, -1), 1);
}

TEST_F(TextsTest, TextSettersStoreWhatTheGetterReturns) {
    char buffer[65] = {};
    ASSERT_EQ(Set3GAPN("internet.fleet", 14), 1);
    ASSERT_EQ(Get3GAPN(buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "internet.fleet");

    ASSERT_EQ(Set3GDNS(1, "10.0.0.1", 8), 1);
    ASSERT_EQ(Get3GDNS(1, buffer, 17), 1);
    EXPECT_STREQ(buffer, "10.0.0.1");
    // Writing index 1 must leave the other DNS entry at its factory value.
    EXPECT_EQ(text("3GDNS.0"), "8.8.8.8");

    ASSERT_EQ(SetMachineName("BUS-17 and more", 6), 1) << "the length counts, not the NUL";
    ASSERT_EQ(GetMachineName(buffer, 16), 1);
    EXPECT_STREQ(buffer, "BUS-17");
}

struct Refusal {
    const char* what;
    // A plain function pointer accepts only lambdas without captures, so whatever they use must
    // have static storage.
    int32_t (*call)();
};

TEST_F(TextsTest, TextsThatDoNotFitAreRefusedAndChangeNothing) {
    // Static so that the lambda below can use it without capturing it. At 65 characters it is one
    // over the 64 that fit.
    static const std::string longApn(65, 'a');
    static const Refusal refusals[] = {
        {"APN of 65 characters", [] { return Set3GAPN(longApn.c_str(), 65); }},
        {"negative length", [] { return Set3GAPN("x", -1); }},
        {"DNS index 2", [] { return Set3GDNS(2, "1.2.3.4", 7); }},
        {"DNS number over 255", [] { return Set3GDNS(0, "1.2.3.256", 9); }},
        {"DNS of three numbers", [] { return Set3GDNS(0, "1.2.3", 5); }},
        {"DNS with a letter", [] { return Set3GDNS(0, "1.2.3.a", 7); }},
        {"server IP with a trailing dot", [] { return SetServerIP("1.2.3.4.", 8); }},
        {"machine name of 16", [] { return SetMachineName("ABCDEFGHIJKLMNOP", 16); }},
        {"machine name with a control character", [] { return SetMachineName("A\tB", 3); }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_NE(refusal.call(), 1);
    }
    // One check after the loop is enough: no call may store anything, so these must still be the
    // factory texts.
    EXPECT_EQ(text("3GAPN"), "internet");
    EXPECT_EQ(text("3GDNS.0"), "8.8.8.8");
    EXPECT_EQ(text("3GServerIP"), "192.168.1.100");
    EXPECT_EQ(text("MachineName"), "QHN5876");
}

TEST_F(TextsTest, PhoneNumbersAreTwentyByteRecordsPerSlot) {
    char record[20] = "+886912345678";
    ASSERT_EQ(SetPhoneNumber(9, record, 1), 1);
    char records[2][20];
    std::memset(records, 'x', sizeof records);
    // Reads slots 8 and 9 into 40 contiguous bytes; slot 9 therefore lands at offset 20, in
    // records[1].
    ASSERT_EQ(GetPhoneNumber(8, &records[0][0], 2), 1);
    EXPECT_STREQ(records[0], "");
    EXPECT_STREQ(records[1], "+886912345678");
    EXPECT_EQ(records[1][19], '\0') << "the record is padded with NULs";

    EXPECT_NE(SetPhoneNumber(10, record, 1), 1);
    EXPECT_NE(SetPhoneNumber(9, record, 2), 1) << "slot 10 does not exist";
    EXPECT_NE(SetPhoneNumber(0, "0912-345", 1), 1);
    char unterminated[20];
    // Twenty digits would be valid characters, so the refusal comes from the missing NUL within
    // the record.
    std::memset(unterminated, '1', sizeof unterminated);
    EXPECT_NE(SetPhoneNumber(0, unterminated, 1), 1);
}

TEST_F(TextsTest, RfidCardsAreListedAsThirteenByteRecords) {
    char card[16] = "0012345678";
    ASSERT_EQ(SetRFIDKey(0, card, 1), 1);
    ASSERT_EQ(SetRFIDKey(9, "", 1), 1);
    char list[130];
    std::memset(list, 'x', sizeof list);
    ASSERT_EQ(GetRFIDKey(0, list, 10), 1);
    EXPECT_STREQ(list, "0012345678");
    EXPECT_STREQ(list + 13, "");
    // Slot n starts at n * 13, so the last of the ten slots is at offset 117 of the 130 bytes.
    EXPECT_STREQ(list + 9 * 13, "");

    EXPECT_EQ(SetRFIDKey(1, "ABCDEFGHIJKL", 1), 1) << "twelve characters fit";
    EXPECT_NE(SetRFIDKey(1, "ABCDEFGHIJKLM", 1), 1);
    EXPECT_NE(GetRFIDKey(0, list, 11), 1);
    EXPECT_NE(GetRFIDKey(-1, list, 1), 1);
}

TEST_F(TextsTest, IButtonKeysAreEightByteRecords) {
    const uint8_t key[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    ASSERT_EQ(SetiButtonKey(49, key, 1), 1);
    EXPECT_EQ(text("iButtonKey.49"), "0123456789ABCDEF");
    uint8_t all[400];
    std::memset(all, 0x55, sizeof all);
    ASSERT_EQ(GetiButtonKey(0, all, 50), 1);
    // Slot 49 is the last of 50 and starts at 49 * 8 = 392.
    EXPECT_EQ(std::vector<uint8_t>(all + 392, all + 400), std::vector<uint8_t>(key, key + 8));
    EXPECT_EQ(std::vector<uint8_t>(all, all + 8), std::vector<uint8_t>(8, 0));
    EXPECT_NE(GetiButtonKey(49, all, 2), 1);
    EXPECT_NE(SetiButtonKey(50, key, 1), 1);
    EXPECT_NE(GetiButtonKey(0, all, 0), 1);
}

TEST_F(TextsTest, SmsContentInEightBitText) {
    const std::string message = "Vehicle moved\r\nCall base";
    ASSERT_EQ(SetSMSContent_ASCII(message.c_str(), static_cast<int32_t>(message.size())), 1);
    char buffer[128] = {};
    ASSERT_EQ(GetSMSContent_ASCII(buffer, sizeof buffer), 1);
    EXPECT_EQ(std::string(buffer), message);
    // The limit is 127 characters plus the NUL. The same text passes with length 127, so only the
    // length causes the refusal.
    const std::string tooLong(128, 'm');
    EXPECT_NE(SetSMSContent_ASCII(tooLong.c_str(), 128), 1);
    EXPECT_EQ(SetSMSContent_ASCII(tooLong.c_str(), 127), 1);
}

TEST_F(TextsTest, SmsContentInUtf16) {
    const std::u16string message = u"\u8eca\u8f1b\u79fb\u52d5 \U0001F697";  // 7 code units
    ASSERT_EQ(SetSMSContent_Unicode(message.c_str(), static_cast<int32_t>(message.size())), 1);
    EXPECT_EQ(text("SMSContent_Unicode"),
              "\xE8\xBB\x8A\xE8\xBC\x9B\xE7\xA7\xBB\xE5\x8B\x95 "
              "\xF0\x9F\x9A\x97");
    char16_t buffer[64] = {};
    ASSERT_EQ(GetSMSContent_Unicode(buffer, 64), 1);
    EXPECT_EQ(std::u16string(buffer), message);

    // Seven units leave room for six and the NUL, but the sixth is the first half of the surrogate
    // pair, so only five are returned.
    char16_t cut[7];
    ASSERT_EQ(GetSMSContent_Unicode(cut, 7), 1);
    EXPECT_EQ(std::u16string(cut), message.substr(0, 5)) << "half a surrogate pair is dropped";

    const std::u16string longest(63, u'x');
    EXPECT_EQ(SetSMSContent_Unicode(longest.c_str(), 63), 1);
    const std::u16string tooLong(64, u'x');
    EXPECT_NE(SetSMSContent_Unicode(tooLong.c_str(), 64), 1);
    const char16_t loneSurrogate[] = {u'a', 0xD800, u'b', 0};
    EXPECT_NE(SetSMSContent_Unicode(loneSurrogate, 3), 1);
    // The 63 units stored above must survive both refused calls.
    EXPECT_EQ(text("SMSContent_Unicode"), std::string(63, 'x'));
}

}  // namespace
}  // namespace qhn::device_sim::test
