/*
 * Exercises CAN_Update_LoadBinFile: what it copies into the caller's version buffer, which files
 * and arguments it refuses, and what a refusal leaves behind. The tests load the sample image made
 * by the fixture's SetUp or a file of their own, then check the return value, 1 for a load and 0
 * for a refusal, along with the buffer. Marker text put into the buffer beforehand tells written
 * bytes from untouched ones. One test runs on through erase and transfer, because which image the
 * simulator kept shows only in the firmware version it reports afterwards.
 */
#include <cstring>
#include <functional>

#include "sim_fixture.h"

namespace qhn::can_sim::test {
namespace {

using LoadBinFileTest = CanSimTest;

TEST_F(LoadBinFileTest, CopiesTheVersionZeroTerminatedWithinTheGivenSize) {
    struct Case {
        uint32_t size;
        const char* expected;
    };
    // The size counts the terminator: 6 leaves room for the five characters of ZC264, 11 is the
    // first size that holds all ten characters of the version, and 16 adds no text.
    const Case cases[] = {{1, ""},           {2, "Z"},           {5, "ZC26"},       {6, "ZC264"},
                          {10, "ZC264_587"}, {11, "ZC264_5876"}, {16, "ZC264_5876"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[20];
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_EQ(CAN_Update_LoadBinFile(imagePath().c_str(), buffer, c.size), 1);
        EXPECT_STREQ(buffer, c.expected);
        for (size_t i = c.size; i < sizeof buffer; ++i) {
            EXPECT_EQ(buffer[i], '#') << "byte " << i << " lies beyond the given size";
        }
    }
}

TEST_F(LoadBinFileTest, ZeroFillsTheBufferAfterAShortVersion) {
    const std::string path = writeImage("short.BIN", "ZC2", patternPayload(64));
    char buffer[11];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(CAN_Update_LoadBinFile(path.c_str(), buffer, sizeof buffer), 1);
    // Comparing all 11 bytes as a std::string sees past the first terminator: three characters,
    // then eight zeros.
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string("ZC2") + std::string(8, '\0'));
}

TEST_F(LoadBinFileTest, RefusesDamagedFilesAndLeavesTheBufferAlone) {
    const std::vector<uint8_t> good = encodeCanImage(CanImage{kVersion, patternPayload(256)});
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The cases index the encoded bytes directly: a 20-byte header, then the payload, with the CRC
    // last.
    const Case cases[] = {
        {"wrong magic", [](auto& bytes) { bytes[0] = 'X'; }},
        {"unknown format version", [](auto& bytes) { bytes[4] = 2; }},
        {"length field too large", [](auto& bytes) { ++bytes[16]; }},
        {"length field too small", [](auto& bytes) { --bytes[16]; }},
        {"truncated", [](auto& bytes) { bytes.pop_back(); }},
        {"trailing byte", [](auto& bytes) { bytes.push_back(0); }},
        {"payload byte changed", [](auto& bytes) { bytes[20 + 100] ^= 0x01; }},
        {"CRC changed", [](auto& bytes) { bytes.back() ^= 0x80; }},
        {"empty payload",
         [](auto& bytes) {
             // Encoded afresh instead of cut down, so that the refusal is due to the empty payload
             // and not to a length that disagrees with the file.
             bytes = encodeCanImage(CanImage{kVersion, {}});
         }},
        {"header only", [](auto& bytes) { bytes.resize(20); }},
        {"empty file", [](auto& bytes) { bytes.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        const std::string path = writeFile("damaged.BIN", bytes);
        char buffer[11] = "untouched";
        EXPECT_EQ(CAN_Update_LoadBinFile(path.c_str(), buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "untouched");
    }
}

TEST_F(LoadBinFileTest, RefusesMissingFilesAndUnusableArguments) {
    char buffer[11] = "untouched";
    EXPECT_EQ(CAN_Update_LoadBinFile("/nonexistent/dir/a.BIN", buffer, sizeof buffer), 0);
    EXPECT_EQ(CAN_Update_LoadBinFile(::testing::TempDir().c_str(), buffer, sizeof buffer), 0);
    EXPECT_EQ(CAN_Update_LoadBinFile(nullptr, buffer, sizeof buffer), 0);
    EXPECT_EQ(CAN_Update_LoadBinFile(imagePath().c_str(), buffer, 0), 0);
    EXPECT_EQ(CAN_Update_LoadBinFile(imagePath().c_str(), nullptr, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
}

TEST_F(LoadBinFileTest, ARefusedLoadKeepsThePreviousImageForTheUpdate) {
    advanceTo(Stage::Loaded);
    // Four bytes are shorter than the 20-byte header, so this load must fail.
    const std::string bad = writeFile("bad.BIN", {'Q', 'C', 'A', 'N'});
    char buffer[11] = {};
    ASSERT_EQ(CAN_Update_LoadBinFile(bad.c_str(), buffer, sizeof buffer), 0);

    ASSERT_EQ(CAN_Update_EnterUpdateModeAndEraseFlash(), 1);
    ASSERT_EQ(CAN_Update_Update_Start(), 1);
    writeAll();
    ASSERT_EQ(CAN_Update_Update_Finish(), 1);
    EXPECT_STREQ(moduleState().firmwareVersion, kVersion);
}

TEST_F(LoadBinFileTest, WorksWithoutAConnection) {
    char buffer[11] = {};
    EXPECT_EQ(CAN_Update_LoadBinFile(imagePath().c_str(), buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, kVersion);
}

}  // namespace
}  // namespace qhn::can_sim::test
