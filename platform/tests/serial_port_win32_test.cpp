#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include "serial/serial_port.h"

namespace qhn::serial {
namespace {

TEST(Win32SerialPort, NamesWithNoSerialDeviceBehindThemAreMissingDevices) {
    // NUL opens as a character device but has no line settings: it is no serial port either.
    for (const char* name : {"COM250", "\\\\.\\COM250", "NUL", "no-such-file.bin"}) {
        SCOPED_TRACE(name);
        const OpenResult result = openSerialPort(name);
        EXPECT_EQ(result.port, nullptr);
        EXPECT_EQ(result.failure, OpenFailure::kNoSuchDevice);
    }
}

// A line whose far end echoes every byte, named by QHN_TEST_ECHO_PORT (scripts/windows.sh gives
// Wine one on a pseudo-terminal).
class EchoLineTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* name = std::getenv("QHN_TEST_ECHO_PORT");
        if (name == nullptr || *name == '\0') GTEST_SKIP() << "QHN_TEST_ECHO_PORT is not set";
        name_ = name;
        OpenResult opened = openSerialPort(name_);
        ASSERT_NE(opened.port, nullptr) << name_;
        port_ = std::move(opened.port);
    }

    std::string name_;
    std::unique_ptr<SerialPort> port_;
};

TEST_F(EchoLineTest, SettingsAndTimeoutsReadBackAsSet) {
    const LineSettings wanted{115200,
                              8,
                              Parity::kNone,
                              false,
                              StopBits::kOne,
                              LineControl::kDisabled,
                              LineControl::kDisabled};
    ASSERT_TRUE(port_->setLineSettings(wanted));
    LineSettings got;
    ASSERT_TRUE(port_->getLineSettings(got));
    EXPECT_EQ(got.baudRate, 115200u);
    EXPECT_EQ(got.dataBits, 8);
    EXPECT_EQ(got.parity, Parity::kNone);
    EXPECT_EQ(got.stopBits, StopBits::kOne);

    const Timeouts limits{500, 100, 500, 0, 1500};
    ASSERT_TRUE(port_->setTimeouts(limits));
    Timeouts back;
    ASSERT_TRUE(port_->getTimeouts(back));
    EXPECT_EQ(back.readInterval, 500u);
    EXPECT_EQ(back.readTotalMultiplier, 100u);
    EXPECT_EQ(back.readTotalConstant, 500u);
    EXPECT_EQ(back.writeTotalConstant, 1500u);
}

TEST_F(EchoLineTest, FrameWrittenWholeComesBackByteByByte) {
    ASSERT_TRUE(port_->setTimeouts({500, 100, 500, 0, 1500}));
    port_->purge();
    const uint8_t frame[] = {0xF1, 0x00, 0x7E, 0xF2, 0xFF};
    ASSERT_TRUE(port_->write(frame, sizeof frame));
    for (const uint8_t expected : frame) {
        uint8_t byte = 0;
        ASSERT_EQ(port_->readByte(byte), ReadResult::kByte);
        EXPECT_EQ(byte, expected);
    }
    uint8_t extra = 0;
    EXPECT_EQ(port_->readByte(extra), ReadResult::kTimeout);
    uint32_t waiting = 99;
    EXPECT_TRUE(port_->bytesWaiting(waiting));
    EXPECT_EQ(waiting, 0u);
}

TEST_F(EchoLineTest, BytesTakenAlongByAReadStillCountAsWaitingUntilReadOrPurged) {
    ASSERT_TRUE(port_->setTimeouts({500, 100, 500, 0, 1500}));
    port_->purge();
    const uint8_t frame[] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(port_->write(frame, sizeof frame));
    uint32_t waiting = 0;
    for (int polls = 0; polls < 3000 && waiting < sizeof frame; ++polls) {
        ASSERT_TRUE(port_->bytesWaiting(waiting));
        if (waiting < sizeof frame) Sleep(1);
    }
    ASSERT_EQ(waiting, sizeof frame) << "the echo did not come back";

    uint8_t byte = 0;
    ASSERT_EQ(port_->readByte(byte), ReadResult::kByte);
    EXPECT_EQ(byte, 1);
    ASSERT_TRUE(port_->bytesWaiting(waiting));
    EXPECT_EQ(waiting, sizeof frame - 1);
    ASSERT_EQ(port_->readByte(byte), ReadResult::kByte);
    EXPECT_EQ(byte, 2);

    port_->purge();
    ASSERT_TRUE(port_->bytesWaiting(waiting));
    EXPECT_EQ(waiting, 0u);
    EXPECT_EQ(port_->readByte(byte), ReadResult::kTimeout) << "purged bytes are gone";
}

// A thread waiting for input does not hold up a write on another thread (a port opened for
// synchronous I/O would): the frame goes out, its echo ends the wait, and every byte of it is
// still there to read. With nothing coming the wait lasts its limit; closing ends it.
TEST_F(EchoLineTest, WaitForInputEndsWithTheEchoOfAWriteFromAnotherThreadOrWithClose) {
    ASSERT_TRUE(port_->setTimeouts({500, 100, 500, 0, 1500}));
    port_->purge();
    EXPECT_EQ(port_->waitForInput(0), InputWait::kTimeout);
    EXPECT_EQ(port_->waitForInput(20), InputWait::kTimeout);

    auto waited = std::async(std::launch::async, [this] { return port_->waitForInput(30000); });
    Sleep(50);
    const uint8_t frame[] = {0xF1, 0x00, 0x7E, 0xF2};
    ASSERT_TRUE(port_->write(frame, sizeof frame));
    ASSERT_EQ(waited.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(waited.get(), InputWait::kReady);
    for (const uint8_t expected : frame) {
        uint8_t byte = 0;
        ASSERT_EQ(port_->readByte(byte), ReadResult::kByte);
        EXPECT_EQ(byte, expected);
    }
    Timeouts limits;
    ASSERT_TRUE(port_->getTimeouts(limits));
    EXPECT_EQ(limits.readInterval, 500u) << "the port's own limits are back";
    EXPECT_EQ(limits.readTotalConstant, 500u);

    auto closed = std::async(std::launch::async, [this] { return port_->waitForInput(30000); });
    Sleep(50);
    port_->close();
    ASSERT_EQ(closed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(closed.get(), InputWait::kClosed);
}

// A wait leaves its own limits on the line (putting the port's back after each wait cost a call
// into the system between every reply's first byte and the rest); a read that then has to wait
// for a byte does so under the port's limits again: with nothing coming it ends after the port's
// 600 ms, not after the minute the wait allowed.
TEST_F(EchoLineTest, ReadThatWaitsAfterAWaitKeepsThePortsOwnLimits) {
    ASSERT_TRUE(port_->setTimeouts({500, 100, 500, 0, 1500}));
    port_->purge();
    auto waited = std::async(std::launch::async, [this] { return port_->waitForInput(60000); });
    Sleep(200);  // the wait is under way when the echo comes
    const uint8_t frame[] = {0xF1, 0xF2};
    ASSERT_TRUE(port_->write(frame, sizeof frame));
    ASSERT_EQ(waited.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    ASSERT_EQ(waited.get(), InputWait::kReady);
    for (const uint8_t expected : frame) {
        uint8_t byte = 0;
        ASSERT_EQ(port_->readByte(byte), ReadResult::kByte);
        EXPECT_EQ(byte, expected);
    }
    auto read = std::async(std::launch::async, [this] {
        uint8_t byte = 0;
        return port_->readByte(byte);
    });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the read waited under the wait's limit";
    EXPECT_EQ(read.get(), ReadResult::kTimeout);
}

TEST_F(EchoLineTest, CloseFromAnotherThreadEndsABlockedRead) {
    ASSERT_TRUE(port_->setTimeouts({500, 100, 500, 0, 1500}));
    std::promise<void> reading;
    auto read = std::async(std::launch::async, [this, &reading] {
        reading.set_value();
        uint8_t byte = 0;
        return port_->readByte(byte);
    });
    reading.get_future().wait();
    port_->close();
    // Generous against a loaded machine: the line's own limit ends the read after 600 ms.
    ASSERT_EQ(read.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(read.get(), ReadResult::kError);
    uint8_t byte = 0;
    EXPECT_EQ(port_->readByte(byte), ReadResult::kError) << "every call after close fails";
}

}  // namespace
}  // namespace qhn::serial
