// The iButton and RFID key tables: slot bounds, record sizes, and keeping them with the settings.

#include <climits>
#include <cstring>

#include "device_fixture.h"

namespace qhn::device_sim::test {
namespace {

using KeyTablesTest = DeviceTest;

// Fills buffers before a read so that each byte written shows up. Compared with char data it needs
// a cast, since 0xAA is negative where char is signed.
constexpr int kSentinel = 0xAA;

struct SlotCase {
    int32_t first;
    int32_t count;
};

TEST_F(KeyTablesTest, SlotRangesOutsideTheTablesFailAndTouchNothing) {
    // The two tables have different record types. The void pointers give both the same signature,
    // and lambdas without captures convert to these plain function pointers.
    struct Table {
        const char* name;
        int32_t (*read)(int32_t first, void* buffer, int32_t count);
        int32_t (*write)(int32_t first, const void* records, int32_t count);
        std::vector<SlotCase> outside;
    };
    // There are 50 iButton slots and 10 RFID slots. {49, 2} and {9, 2} start inside and end one
    // slot too far, while {1, INT_MAX} has an end that does not fit 32 bits.
    const Table tables[] = {
        {"iButton",
         [](int32_t f, void* b, int32_t n) {
             return GetiButtonKey(f, static_cast<uint8_t*>(b), n);
         },
         [](int32_t f, const void* r, int32_t n) {
             return SetiButtonKey(f, static_cast<const uint8_t*>(r), n);
         },
         {{50, 1}, {49, 2}, {-1, 1}, {0, 0}, {0, 51}, {0, -1}, {INT_MAX, 1}, {1, INT_MAX}}},
        {"RFID",
         [](int32_t f, void* b, int32_t n) { return GetRFIDKey(f, static_cast<char*>(b), n); },
         [](int32_t f, const void* r, int32_t n) {
             return SetRFIDKey(f, static_cast<const char*>(r), n);
         },
         {{10, 1}, {9, 2}, {-1, 1}, {0, 0}, {0, 11}, {INT_MIN, 1}, {1, INT_MAX}}},
    };
    for (const Table& table : tables) {
        for (const SlotCase& c : table.outside) {
            SCOPED_TRACE(::testing::Message() << table.name << " " << c.first << ", " << c.count);
            // Larger than the biggest near miss, 51 records of 8 bytes or 408 bytes, so a read
            // that wrongly went ahead there would be seen and not run over.
            uint8_t buffer[1024];
            std::memset(buffer, kSentinel, sizeof buffer);
            EXPECT_NE(table.read(c.first, buffer, c.count), 1);
            EXPECT_EQ(std::count(buffer, buffer + sizeof buffer, kSentinel), 1024);
            std::memset(buffer, 0, sizeof buffer);
            EXPECT_NE(table.write(c.first, buffer, c.count), 1);
        }
    }
}

TEST_F(KeyTablesTest, ReadsWriteExactlyTheirRecords) {
    // The text form is 16 hex digits for 8 bytes. Slot 6 is the second record of a read that
    // starts at slot 5, so it fills bytes 8 to 15.
    ASSERT_EQ(QHN5876Sim_SetText("iButtonKey.6", "0123456789ABCDEF"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("RFIDKey.4", "ABCDEFGHIJKL"), 1);
    uint8_t keys[32];
    std::memset(keys, kSentinel, sizeof keys);
    ASSERT_EQ(GetiButtonKey(5, keys, 2), 1);
    EXPECT_EQ(std::vector<uint8_t>(keys + 8, keys + 16),
              (std::vector<uint8_t>{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(std::count(keys + 16, keys + 32, kSentinel), 16) << "nothing past two records";

    char cards[32];
    std::memset(cards, kSentinel, sizeof cards);
    ASSERT_EQ(GetRFIDKey(4, cards, 1), 1);
    // A card record is 13 bytes, 12 characters and a terminator. The explicit length makes the
    // comparison include that zero byte.
    EXPECT_EQ(std::string(cards, 13), std::string("ABCDEFGHIJKL\0", 13));
    EXPECT_EQ(std::count(cards + 13, cards + 32, static_cast<char>(kSentinel)), 19);
}

TEST_F(KeyTablesTest, KeysAreKeptWithTheSettings) {
    const uint8_t key[8] = {0x28, 1, 2, 3, 4, 5, 6, 0x9C};
    ASSERT_EQ(SetiButtonKey(7, key, 1), 1);
    ASSERT_EQ(SetRFIDKey(3, "0012345678", 1), 1);
    ASSERT_EQ(SetFlashUpdate(), 1);
    // Overwrites both saved slots and fills RFID slot 4 without saving again. The power cycle must
    // bring back the first two and empty slot 4.
    const uint8_t other[8] = {};
    ASSERT_EQ(SetiButtonKey(7, other, 1), 1);
    ASSERT_EQ(SetRFIDKey(3, "99", 1), 1);
    ASSERT_EQ(SetRFIDKey(4, "77", 1), 1);

    QHN5876Sim_PowerCycle();
    EXPECT_EQ(text("iButtonKey.7"),
              "28010203040506"
              "9C");
    // Kept as text, so the leading zeros survive, as does a length below 12.
    EXPECT_EQ(text("RFIDKey.3"), "0012345678");
    EXPECT_EQ(text("RFIDKey.4"), "") << "not saved";
}

}  // namespace
}  // namespace qhn::device_sim::test
