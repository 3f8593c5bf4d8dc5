#include "frame_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_bootloader.h"
#include "fake_serial_port.h"
#include "mcu_protocol/crc8.h"

namespace qhn::mcu {
namespace {

using test::Bytes;
using test::concat;
using test::FakeSerialDevice;
using test::FakeSerialPort;
using test::replyFrame;

// Runs the reader over bytes queued on a fake port. When the queue runs dry the running flag
// drops, as a disconnect would, so the reader always comes back.
class FrameReaderOverFakePort : public testing::Test {
  protected:
    void SetUp() override {
        device_->setReadWait(std::chrono::milliseconds(0));
        device_->onEmptyRead([this] { running_.stop(); });
        running_.arm();
        running_.markStarted();
    }

    int32_t read(const Bytes& incoming, bool withPort = true) {
        device_->send(incoming);
        return reader_.read(withPort ? &port_ : nullptr, running_, frame_);
    }

    Bytes payload() const { return Bytes(frame_.payload, frame_.payload + frame_.payloadLength); }

    std::shared_ptr<FakeSerialDevice> device_ = std::make_shared<FakeSerialDevice>();
    FakeSerialPort port_{device_};
    RunFlag running_;
    int sleeps_ = 0;
    FrameReader reader_{[this](uint32_t ms) { sleeps_ += static_cast<int>(ms); }};
    FrameFields frame_;
};

const Bytes kWriteOk{0xF1, 0x03, 0x03, 0x04, 0x01, 0xFE, 0xF2};

// A frame whose escaped body is exactly `bodyBytes` long: a text-query reply with a payload of
// plain bytes, one of them adjusted until the CRC needs no escape.
Bytes frameWithEscapedBody(size_t bodyBytes) {
    Bytes body{0x03, 0x02, 0x03};
    body.resize(bodyBytes - 1, 0x41);
    while (crc8(body.data(), body.size()) >= kEscape && crc8(body.data(), body.size()) <= 0xF3) {
        ++body[3];
    }
    Bytes frame = encodeFrame(body);
    EXPECT_EQ(frame.size(), bodyBytes + 2);
    return frame;
}

struct ReaderCase {
    const char* name;
    Bytes incoming;
    bool withPort;
    int32_t status;
    Bytes payload;               // checked on status 1 when not empty
    uint32_t payloadLength = 0;  // checked on status 1
};

TEST_F(FrameReaderOverFakePort, ReadsChecksAndRejectsFrames) {
    const uint8_t crcOf3 = crc8(Bytes{0x03}.data(), 1);
    const ReaderCase cases[] = {
        {"good write reply", kWriteOk, true, 1, {0x01}, 1},
        {"noise before the start byte",
         concat({0x00, 0x55, 0xF2, 0xF0}, kWriteOk),
         true,
         1,
         {0x01},
         1},
        {"second start byte restarts the frame",
         concat({0xF1, 0x03, 0x02, 0x09, 0x44}, kWriteOk),
         true,
         1,
         {0x01},
         1},
        {"escaped payload",
         replyFrame(2, 3, {0xF0, 0xF1, 0xF2, 0xF3, 0x7F}),
         true,
         1,
         {0xF0, 0xF1, 0xF2, 0xF3, 0x7F},
         5},
        {"unescaped F3 is an ordinary byte",
         {0xF1, 0x03, 0x02, 0x03, 0xF3, 0x90, 0xF2},
         true,
         1,
         {0xF3},
         1},
        {"empty frame", {0xF1, 0xF2}, true, -7, {}},
        {"2-byte body with its CRC", {0xF1, 0x03, crcOf3, 0xF2}, true, -7, {}},
        {"2-byte body with a wrong CRC",
         {0xF1, 0x03, static_cast<uint8_t>(crcOf3 ^ 1), 0xF2},
         true,
         -8,
         {}},
        {"bad CRC", {0xF1, 0x03, 0x03, 0x04, 0x01, 0xFD, 0xF2}, true, -8, {}},
        {"escape followed by 04",
         {0xF1, 0x03, 0xF0, 0x04, 0x03, 0x04, 0x01, 0xFE, 0xF2},
         true,
         -7,
         {}},
        {"exactly 4096 escaped body bytes", frameWithEscapedBody(4096), true, 1, {}, 4092},
        {"4097 body bytes", concat(concat({0xF1}, Bytes(4097, 0x41)), {0xF2}), true, -9, {}},
        {"running flag drops inside a frame", {0xF1, 0x03, 0x03}, true, 0, {}},
        {"running flag drops while hunting", {0x00, 0x01}, true, 0, {}},
        {"nothing waiting", {}, true, 0, {}},
        {"no port", kWriteOk, false, -1, {}},
    };
    testing::internal::CaptureStdout();  // the trace is checked below
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_EQ(read(c.incoming, c.withPort), c.status);
        if (c.status == 1) {
            EXPECT_EQ(frame_.payloadLength, c.payloadLength);
            if (!c.payload.empty()) {
                EXPECT_EQ(payload(), c.payload);
            }
        }
        // Whatever a case leaves unread must not leak into the next one.
        while (device_->queuedBytes() > 0) {
            uint8_t ignored = 0;
            port_.readByte(ignored);
        }
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(FrameReaderOverFakePort, SplitsTheFieldsOfAGoodFrame) {
    ASSERT_EQ(read(replyFrame(2, 4, {0x78, 0x56, 0x34, 0x12, 0xAA})), 1);
    EXPECT_EQ(frame_.target, 3);
    EXPECT_EQ(frame_.frameClass, 2);
    EXPECT_EQ(frame_.command, 4);
    EXPECT_EQ(payload(), (Bytes{0x78, 0x56, 0x34, 0x12, 0xAA}));
}

TEST_F(FrameReaderOverFakePort, TracesTheCrcAndTheDecodedBytes) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(read(kWriteOk), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " CRC:fe(fe)\r\nDecoding=>  03 03 04 01 fe");
}

TEST_F(FrameReaderOverFakePort, TooLongFrameIsReportedAndItsRestSkippedByTheNextRun) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(read(concat(concat({0xF1}, Bytes(4097, 0x41)), {0xF3, 0xF2})), -9);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\r\n   RecvBuffer is not enough\r\n");

    ASSERT_EQ(read(kWriteOk), 1);
    EXPECT_EQ(frame_.command, 4);
    EXPECT_EQ(payload(), Bytes{0x01});
}

// A port that fails (a pulled adapter) ends the run at once wherever the reader is, without the
// 1 ms pause of an empty read; bytes queued before the hang-up are still read.
TEST_F(FrameReaderOverFakePort, FailingPortEndsTheRunAtOnce) {
    const struct {
        const char* name;
        Bytes queued;
        bool hangUp;  // else every read fails
    } cases[] = {
        {"hung up with nothing queued", {}, true},
        {"hung up while hunting", {0x00, 0x55}, true},
        {"hung up inside a frame", {0x00, 0xF1, 0x03, 0x03}, true},
        {"reads fail", kWriteOk, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device_ = std::make_shared<FakeSerialDevice>();
        FakeSerialPort port(device_);
        SetUp();
        sleeps_ = 0;
        device_->send(c.queued);
        if (c.hangUp) {
            device_->hangUp();
        } else {
            test::PortFaults faults;
            faults.read = true;
            device_->setFaults(faults);
        }
        EXPECT_EQ(reader_.read(&port, running_, frame_), -1);
        EXPECT_EQ(sleeps_, 0);
        EXPECT_EQ(device_->queuedBytes(), c.hangUp ? 0u : c.queued.size());
    }
}

}  // namespace
}  // namespace qhn::mcu
