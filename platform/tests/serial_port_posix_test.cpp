/*
 * Runs the serial port against a pseudo-terminal, so no hardware is needed. The fixture opens the
 * pair, hands the slave's path to openSerialPort() and keeps the master, through which a test
 * sends what the port should read and collects what it wrote. Tests of blocking calls start the
 * call on a second thread, pause 50 ms, cause the event that should end it, and join the thread
 * before looking at its result. The last test needs no pair: it opens paths that are no serial
 * port.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "serial/serial_port.h"

namespace qhn::serial {
namespace {

// A pseudo-terminal pair: the test plays the device on the master side.
class PtySerialPort : public testing::Test {
  protected:
    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        path_ = name;
        // Keep the slave open so the line does not hang up; the port under test opens it again.
        port_ = openSerialPort(path_).port;
        ASSERT_NE(port_, nullptr);
        // Under these limits a one-byte read with nothing coming ends after 100 * 1 + 500 = 600
        // ms.
        Timeouts t{500, 100, 500, 0, 1500};
        ASSERT_TRUE(port_->setTimeouts(t));
    }
    // A test that closes master_ itself must set it to -1, or this would close the same number
    // again, by then perhaps another file's.
    void TearDown() override {
        port_.reset();
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::unique_ptr<SerialPort> port_;
};

TEST_F(PtySerialPort, LineIsRawAndSettingsRoundTrip) {
    // Filled from the line first, so the fields not assigned below go back with the values the
    // line already has.
    LineSettings settings;
    ASSERT_TRUE(port_->getLineSettings(settings));
    settings.baudRate = 115200;
    settings.dataBits = 8;
    settings.parity = Parity::kNone;
    settings.parityCheck = false;
    settings.stopBits = StopBits::kOne;
    settings.dtr = LineControl::kDisabled;
    settings.rts = LineControl::kDisabled;
    ASSERT_TRUE(port_->setLineSettings(settings)) << "modem lines a pty lacks are not a failure";
    LineSettings readBack;
    ASSERT_TRUE(port_->getLineSettings(readBack));
    EXPECT_EQ(readBack.baudRate, 115200u);
    EXPECT_EQ(readBack.dataBits, 8);
    EXPECT_EQ(readBack.parity, Parity::kNone);

    // Bytes a cooked terminal would translate, echo or act upon arrive unchanged.
    const std::vector<uint8_t> sent{0x0D, 0x0A, 0x11, 0x13, 0x03, 0x04, 0x7F, 0xFF, 0x00, 0xF1};
    ASSERT_EQ(write(master_, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    std::vector<uint8_t> received;
    uint8_t byte = 0;
    // A byte that was swallowed or acted upon ends the loop by timeout, and the comparison then
    // shows what is missing.
    while (received.size() < sent.size() && port_->readByte(byte) == ReadResult::kByte) {
        received.push_back(byte);
    }
    EXPECT_EQ(received, sent);

    ASSERT_TRUE(port_->write(sent.data(), sent.size()));
    std::vector<uint8_t> atDevice(sent.size());
    size_t got = 0;
    // One read from the master may return only part of the output, so the pieces are gathered
    // until all ten bytes are in.
    while (got < sent.size()) {
        const ssize_t n = read(master_, atDevice.data() + got, sent.size() - got);
        ASSERT_GT(n, 0);
        got += static_cast<size_t>(n);
    }
    EXPECT_EQ(atDevice, sent) << "no echo, no translation on output";
}

TEST_F(PtySerialPort, CountsWaitingBytesAndReadTimesOut) {
    // Starts at a value the line cannot report here, so a call that succeeds without storing a
    // count fails the test.
    uint32_t waiting = 99;
    ASSERT_TRUE(port_->bytesWaiting(waiting));
    EXPECT_EQ(waiting, 0u);
    const uint8_t three[] = {1, 2, 3};
    ASSERT_EQ(write(master_, three, 3), 3);
    // Bytes written to the master may take a moment to reach the slave side: poll for up to 100 *
    // 5 = 500 ms.
    for (int i = 0; i < 100 && waiting != 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(port_->bytesWaiting(waiting));
    }
    EXPECT_EQ(waiting, 3u);
    port_->purge();
    uint8_t byte = 0;
    EXPECT_EQ(port_->readByte(byte), ReadResult::kTimeout) << "purge dropped the input";
}

TEST_F(PtySerialPort, OpenIsExclusiveAndABusyPortIsToldApart) {
    // port_ from SetUp() still holds the device, and that is what makes this second open fail.
    const OpenResult second = openSerialPort(path_);
    EXPECT_EQ(second.port, nullptr);
    EXPECT_EQ(second.failure, OpenFailure::kInUse);
}

TEST_F(PtySerialPort, CloseWakesABlockedReaderAndFailsLaterCalls) {
    ASSERT_TRUE(port_->setTimeouts(Timeouts{}));  // no limit: only close() can end the read
    // Starts as a result the test does not expect, so a read that never stored one cannot pass.
    // Only the reader touches it until join().
    ReadResult result = ReadResult::kByte;
    std::thread reader([&] {
        uint8_t byte = 0;
        result = port_->readByte(byte);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    port_->close();
    reader.join();
    EXPECT_EQ(result, ReadResult::kError);
    uint8_t byte = 0;
    EXPECT_EQ(port_->readByte(byte), ReadResult::kError);
    EXPECT_FALSE(port_->write(&byte, 1));
    EXPECT_NE(openSerialPort(path_).port, nullptr) << "the device is free again after close";
}

// Closing the master side hangs the line up as a pulled USB adapter does.
TEST_F(PtySerialPort, HangUpEndsABlockedReadAndEveryLaterCallFails) {
    ASSERT_TRUE(port_->setTimeouts(Timeouts{}));  // no limit: only the hang-up can end the read
    const uint8_t partial[] = {0xF1, 0x03};
    ASSERT_EQ(write(master_, partial, sizeof partial), 2);
    EXPECT_FALSE(port_->hungUp());
    ReadResult result = ReadResult::kByte;
    std::thread reader([&] {
        uint8_t byte = 0;
        // Takes the two bytes already sent, then blocks, so the hang-up meets a read that is
        // really waiting.
        while ((result = port_->readByte(byte)) == ReadResult::kByte) {
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    close(master_);
    master_ = -1;
    reader.join();
    EXPECT_EQ(result, ReadResult::kError);

    EXPECT_TRUE(port_->hungUp());
    uint32_t waiting = 0;
    EXPECT_FALSE(port_->bytesWaiting(waiting));
    // With limits set again, a read that failed to notice the hang-up would return kTimeout and
    // fail the test instead of blocking it for good.
    ASSERT_TRUE(port_->setTimeouts(Timeouts{500, 100, 500, 0, 1500}));
    uint8_t byte = 0;
    EXPECT_EQ(port_->readByte(byte), ReadResult::kError) << "fails at once, not after 600 ms";
    EXPECT_FALSE(port_->write(partial, sizeof partial));
}

// The wait for input ends with what ends it, takes nothing from the line, and otherwise lasts
// its time limit. The events come 50 ms into a wait of 30 s, so a wait that ends by its limit
// instead fails the test, whatever the machine's load.
TEST_F(PtySerialPort, WaitForInputEndsWhenBytesArriveTheLineHangsUpOrThePortCloses) {
    enum class Event { kBytes, kHangUp, kClose };
    const struct {
        const char* name;
        Event event;
        InputWait expected;
    } cases[] = {
        {"bytes arrive", Event::kBytes, InputWait::kReady},
        {"the line hangs up", Event::kHangUp, InputWait::kReady},
        {"the port is closed", Event::kClose, InputWait::kClosed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh pair and port, since a hang-up or a close leaves the old port
        // unusable.
        TearDown();
        SetUp();
        InputWait result = InputWait::kTimeout;
        std::thread waiter([&] { result = port_->waitForInput(30000); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const uint8_t two[] = {0xF1, 0x03};
        switch (c.event) {
            case Event::kBytes:
                ASSERT_EQ(write(master_, two, sizeof two), 2);
                break;
            // A hang-up counts as ready: the wait only says that a read will not block, and the
            // read itself then reports kError.
            case Event::kHangUp:
                close(master_);
                master_ = -1;
                break;
            case Event::kClose:
                port_->close();
                break;
        }
        waiter.join();
        EXPECT_EQ(result, c.expected);
        if (c.event == Event::kBytes) {
            uint8_t byte = 0;
            ASSERT_EQ(port_->readByte(byte), ReadResult::kByte) << "the wait took nothing";
            EXPECT_EQ(byte, 0xF1);
        }
    }
}

TEST_F(PtySerialPort, WaitForInputReturnsAtOnceWithBytesWaitingAndElseAfterItsLimit) {
    // Nothing has been sent yet: a limit of 0 only asks whether input is there, and 20 ms runs
    // out.
    EXPECT_EQ(port_->waitForInput(0), InputWait::kTimeout);
    EXPECT_EQ(port_->waitForInput(20), InputWait::kTimeout);
    const uint8_t one[] = {0x55};
    ASSERT_EQ(write(master_, one, 1), 1);
    EXPECT_EQ(port_->waitForInput(30000), InputWait::kReady);
    EXPECT_EQ(port_->waitForInput(0), InputWait::kReady) << "the byte is still there";
}

TEST_F(PtySerialPort, LineIsNotInheritedByProgramsStartedLater) {
    int descriptors = 0;
    // Finds the port's descriptor from outside by comparing the target of every link in
    // /proc/self/fd with the slave's path.
    for (int fd = 0; fd < 1024; ++fd) {
        char link[64];
        char target[256] = {};
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        // slave_ is the test's own descriptor for the same path, so it is left out. readlink()
        // adds no terminator; the zeroed buffer and the byte held back supply it.
        if (fd == slave_ || readlink(link, target, sizeof target - 1) <= 0 || path_ != target) {
            continue;
        }
        ++descriptors;
        EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "descriptor " << fd;
    }
    // Exactly one match proves that the flag was checked at all: with none found, the loop would
    // pass without testing anything.
    EXPECT_EQ(descriptors, 1);
}

// /dev/null exists and can be opened but is no terminal, so its failure must differ from that of a
// path with nothing behind it.
TEST(SerialPortOpen, MissingDeviceAndNonTerminalFailForTheirOwnReasons) {
    const struct {
        const char* path;
        OpenFailure failure;
    } cases[] = {
        {"/dev/qhn-no-such-port", OpenFailure::kNoSuchDevice},
        {"/dev/null", OpenFailure::kOther},
    };
    for (const auto& c : cases) {
        const OpenResult result = openSerialPort(c.path);
        EXPECT_EQ(result.port, nullptr) << c.path;
        EXPECT_EQ(result.failure, c.failure) << c.path;
    }
}

}  // namespace
}  // namespace qhn::serial
