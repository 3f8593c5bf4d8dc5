/*
 * Checks the CRC and the frame codec against fixed byte sequences and against each other. The CRC
 * is compared with a second, bit-by-bit computation; encoding is compared with complete expected
 * frames; decoding is run on hand-written bodies that reach its different statuses. A round trip
 * over all byte values ties encoder and decoder together, and the last test carries a decoded body
 * on into splitBody.
 */
#include "mcu_protocol/frame_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mcu_protocol/crc8.h"

namespace qhn::mcu {
namespace {

using Bytes = std::vector<uint8_t>;

// Uses no table, so a wrong entry in the nibble table of crc8 shows up as a difference. For the
// single byte 0x01, seven shifts give 0x80; the eighth shifts that bit out and XORs in 0x5A,
// leaving 0x5A.
uint8_t bitwiseCrc8(const Bytes& data) {
    uint8_t r = 0;
    for (const uint8_t b : data) {
        r ^= b;
        for (int bit = 0; bit < 8; ++bit) {
            r = static_cast<uint8_t>((r & 0x80) != 0 ? (r << 1) ^ 0x5A : r << 1);
        }
    }
    return r;
}

TEST(Crc8, CheckValueAndAgreementWithBitwiseComputation) {
    const std::string check = "123456789";
    EXPECT_EQ(crc8(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xC6);
    Bytes data;
    for (int i = 0; i < 600; ++i) {
        // The factor 37 is odd, so the low byte runs through all 256 values before it repeats.
        // Comparing after each append covers every length from 1 to 600.
        data.push_back(static_cast<uint8_t>(i * 37 + 11));
        ASSERT_EQ(crc8(data.data(), data.size()), bitwiseCrc8(data)) << "length " << data.size();
    }
}

struct RequestCase {
    const char* name;
    uint8_t frameClass;
    uint8_t command;
    Bytes payload;
    Bytes frame;
};

// The name field of each case becomes the suffix of its test name, so it must be unique and a
// valid identifier part.
class EncodeRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(EncodeRequest, MatchesWireBytes) {
    const RequestCase& c = GetParam();
    EXPECT_EQ(encodeRequest(c.frameClass, c.command, c.payload.data(), c.payload.size()), c.frame);
}

// The last two cases differ in one address byte. Its 0xF0 goes out as F0 00, while the CRC 0x8E is
// computed over the body with the single plain 0xF0.
INSTANTIATE_TEST_SUITE_P(
    KnownFrames, EncodeRequest,
    testing::Values(RequestCase{"UpdateModeQuery", 2, 1, {}, {0xF1, 0x03, 0x02, 0x01, 0x66, 0xF2}},
                    RequestCase{"Reboot", 3, 6, {}, {0xF1, 0x03, 0x03, 0x06, 0x6C, 0xF2}},
                    RequestCase{"FlashErase", 3, 3, {}, {0xF1, 0x03, 0x03, 0x03, 0x04, 0xF2}},
                    RequestCase{"FlashRead",
                                2,
                                4,
                                {0x00, 0x00, 0x01, 0x08, 0x00, 0x04, 0x00, 0x00},
                                {0xF1, 0x03, 0x02, 0x04, 0x00, 0x00, 0x01, 0x08, 0x00, 0x04, 0x00,
                                 0x00, 0x0A, 0xF2}},
                    RequestCase{"FlashReadWithEscapedAddress",
                                2,
                                4,
                                {0x00, 0xF0, 0x01, 0x08, 0x00, 0x04, 0x00, 0x00},
                                {0xF1, 0x03, 0x02, 0x04, 0x00, 0xF0, 0x00, 0x01, 0x08, 0x00, 0x04,
                                 0x00, 0x00, 0x8E, 0xF2}}),
    [](const testing::TestParamInfo<RequestCase>& param) { return std::string(param.param.name); });

TEST(EncodeFrame, WriteSuccessReplyAndEscapesNeverLeakFramingBytes) {
    EXPECT_EQ(encodeFrame({0x03, 0x03, 0x04, 0x01}),
              (Bytes{0xF1, 0x03, 0x03, 0x04, 0x01, 0xFE, 0xF2}));

    Bytes body;
    for (int b = 0; b < 256; ++b) body.push_back(static_cast<uint8_t>(b));
    const Bytes frame = encodeFrame(body);
    // Skips the first and last byte, the only places where start and end may appear.
    for (size_t i = 1; i + 1 < frame.size(); ++i) {
        ASSERT_NE(frame[i], kFrameStart) << i;
        ASSERT_NE(frame[i], kFrameEnd) << i;
    }
    Bytes decoded(frame.size());
    const BodyCheck check = unescapeAndCheck(frame.data() + 1, frame.size() - 2, decoded.data());
    ASSERT_EQ(check.status, kFrameOk);
    // The decoded bytes still end with the CRC, which body does not have.
    decoded.resize(check.decodedLength - 1);
    EXPECT_EQ(decoded, body);
}

struct BodyCase {
    const char* name;
    Bytes collected;
    int32_t status;
    Bytes decoded;  // checked when the status is kFrameOk
};

class UnescapeAndCheck : public testing::TestWithParam<BodyCase> {};

TEST_P(UnescapeAndCheck, GivesStatusAndBody) {
    const BodyCase& c = GetParam();
    // One byte more than needed, so the buffer is not empty for the Empty case.
    Bytes decoded(c.collected.size() + 1);
    const BodyCheck check =
        unescapeAndCheck(c.collected.data(), c.collected.size(), decoded.data());
    EXPECT_EQ(check.status, c.status);
    if (c.status == kFrameOk) {
        decoded.resize(check.decodedLength);
        EXPECT_EQ(decoded, c.decoded);
    }
}

// TwoBytesGoodCrcTooShort and TwoBytesBadCrc fix the order of the checks: 0xEE is the right CRC of
// 0x03, so only the length is at fault there, while 0x00 is reported as a CRC error although the
// body is too short as well.
INSTANTIATE_TEST_SUITE_P(
    Bodies, UnescapeAndCheck,
    testing::Values(
        BodyCase{"Empty", {}, kFrameBadEscapeOrShort, {}},
        BodyCase{"OneByte", {0x03}, kFrameBadEscapeOrShort, {}},
        BodyCase{"TwoBytesGoodCrcTooShort", {0x03, 0xEE}, kFrameBadEscapeOrShort, {}},
        BodyCase{"TwoBytesBadCrc", {0x03, 0x00}, kFrameBadCrc, {}},
        BodyCase{"BadEscapeValue", {0x03, 0x03, 0xF0, 0x04, 0x00}, kFrameBadEscapeOrShort, {}},
        BodyCase{
            "WriteReply", {0x03, 0x03, 0x04, 0x01, 0xFE}, kFrameOk, {0x03, 0x03, 0x04, 0x01, 0xFE}},
        BodyCase{"BadCrc", {0x03, 0x03, 0x04, 0x01, 0xFF}, kFrameBadCrc, {}},
        // CRC of 03 02 01 2F is F0: a lone escape as the last collected byte stands for itself.
        BodyCase{"LoneTrailingEscape",
                 {0x03, 0x02, 0x01, 0x2F, 0xF0},
                 kFrameOk,
                 {0x03, 0x02, 0x01, 0x2F, 0xF0}}),
    [](const testing::TestParamInfo<BodyCase>& param) { return std::string(param.param.name); });

TEST(UnescapeAndCheck, EscapedAndPlainF3DecodeAndSplit) {
    // Body 03 02 03 F3 F3 F0 with its CRC; F3 once escaped and once plain.
    Bytes body{0x03, 0x02, 0x03, 0xF3, 0xF3, 0xF0};
    const uint8_t crc = crc8(body.data(), body.size());
    // The decoder treats only 0xF0 specially, so it accepts a plain F3 that encodeFrame would have
    // escaped. These nine bytes shrink to seven: F0 03 becomes F3 and F0 00 becomes F0.
    Bytes collected{0x03, 0x02, 0x03, 0xF0, 0x03, 0xF3, 0xF0, 0x00, crc};
    Bytes decoded(collected.size());
    const BodyCheck check = unescapeAndCheck(collected.data(), collected.size(), decoded.data());
    ASSERT_EQ(check.status, kFrameOk);
    body.push_back(crc);
    decoded.resize(check.decodedLength);
    EXPECT_EQ(decoded, body);

    const FrameFields fields = splitBody(decoded.data(), decoded.size());
    EXPECT_EQ(fields.target, 0x03);
    EXPECT_EQ(fields.frameClass, 0x02);
    EXPECT_EQ(fields.command, 0x03);
    // Seven decoded bytes less target, class, command and CRC leave a payload of three.
    EXPECT_EQ(Bytes(fields.payload, fields.payload + fields.payloadLength),
              (Bytes{0xF3, 0xF3, 0xF0}));
}

}  // namespace
}  // namespace qhn::mcu
