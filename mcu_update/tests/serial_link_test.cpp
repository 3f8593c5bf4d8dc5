#include "serial_link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fake_bootloader.h"
#include "fake_serial_port.h"
#include "link_settings.h"
#include "sync/clock.h"

namespace qhn::mcu {
namespace {

using test::Bytes;
using test::FakeSerialDevice;
using test::FakeSerialPort;
using test::replyFrame;

// An upper bound for exchanges that do get an answer; the reply ends the wait long before it.
constexpr uint32_t kGenerousMs = 10000;
// Spent in full by each exchange that is meant to time out, so it is kept short.
constexpr uint32_t kUnansweredMs = 30;

const ExchangeRequest kModeQuery{Command::kUpdateModeQuery, nullptr, 0, true, kGenerousMs};
const ExchangeRequest kReboot{Command::kReboot, nullptr, 0, true, kGenerousMs};

ExchangeRequest unanswered(ExchangeRequest request) {
    request.timeoutMs = kUnansweredMs;
    return request;
}

// Polls until `done` holds; the limit only keeps a broken build from hanging.
template <typename Condition>
bool eventually(Condition done) {
    for (int i = 0; i < 10000 && !done(); ++i) sync::sleepMillis(1);
    // The condition is evaluated once more here, so one that came true during the last sleep still
    // counts. It must therefore bear being called again after it has held.
    return done();
}

class SerialLinkTest : public testing::Test {
  protected:
    std::shared_ptr<FakeSerialDevice> device_ = std::make_shared<FakeSerialDevice>();
    test::FakePortOpener opener_;
    // Declared last: it takes the opener from opener_ when built, and it is destroyed first, while
    // the device and the opener still exist.
    SerialLink link_{LinkConfig{opener_.opener(), sync::sleepMillis, sync::monotonicMillis, 5000}};
};

TEST_F(SerialLinkTest, WithoutDeviceBothNamesAreTriedAndCommandsFindNoPort) {
    EXPECT_EQ(link_.connect(), -1);
    EXPECT_EQ(opener_.namesTried(), (std::vector<std::string>{"COM5", "\\\\.\\COM5"}));
    EXPECT_EQ(link_.exchange(kReboot), -1);
}

// A busy name gives -6 whichever of the two it is, and -1 is left for the case that neither
// exists. A busy first name does not end the search: with the second name free the connect
// succeeds.
TEST_F(SerialLinkTest, ConnectTellsABusyPortFromAMissingOne) {
    const std::string plain = "COM5";
    const std::string namespaced = "\\\\.\\COM5";
    const struct {
        const char* name;
        const std::string* busy;
        const std::string* present;
        int32_t expected;
    } cases[] = {
        {"plain name busy, other missing", &plain, nullptr, -6},
        {"plain name missing, other busy", &namespaced, nullptr, -6},
        {"plain name busy, other free", &plain, &namespaced, 1},
        {"both missing", nullptr, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakePortOpener opener;
        if (c.busy) opener.markInUse(*c.busy);
        if (c.present) opener.attach(*c.present, device_);
        // The link lives for one row and lets go of the port when destroyed. The last row depends
        // on that, since it expects no open port on the device that the row before it connected.
        SerialLink link{
            LinkConfig{opener.opener(), sync::sleepMillis, sync::monotonicMillis, 5000}};
        EXPECT_EQ(link.connect(), c.expected);
        EXPECT_EQ(device_->openPorts(), c.expected == 1 ? 1 : 0);
    }
}

TEST_F(SerialLinkTest, FallsBackToTheDeviceNamespaceName) {
    opener_.attach("\\\\.\\COM5", device_);
    test::FakeBootloader bootloader(device_);
    ASSERT_EQ(link_.connect(), 1);
    EXPECT_EQ(device_->openPorts(), 1);
    EXPECT_EQ(link_.exchange(kReboot), 1);
}

TEST_F(SerialLinkTest, ConfiguresLineTimeoutsAndPurges) {
    opener_.attach("COM5", device_);
    {
        // Leaves the device with settings that differ from the wanted ones in all seven fields, so
        // a field that connect forgot to set would show below. The block closes this port before
        // the link opens its own.
        FakeSerialPort before(device_);
        serial::LineSettings odd{9600,
                                 7,
                                 serial::Parity::kEven,
                                 true,
                                 serial::StopBits::kTwo,
                                 serial::LineControl::kEnabled,
                                 serial::LineControl::kEnabled};
        ASSERT_TRUE(before.setLineSettings(odd));
    }
    ASSERT_EQ(link_.connect(), 1);

    const serial::LineSettings line = device_->appliedSettings();
    EXPECT_EQ(line.baudRate, 115200u);
    EXPECT_EQ(line.dataBits, 8);
    EXPECT_EQ(line.parity, serial::Parity::kNone);
    EXPECT_FALSE(line.parityCheck);
    EXPECT_EQ(line.stopBits, serial::StopBits::kOne);
    EXPECT_EQ(line.dtr, serial::LineControl::kDisabled);
    EXPECT_EQ(line.rts, serial::LineControl::kDisabled);
    // Under the Win32 rule of multiplier times bytes plus constant, a one-byte read may last 100 *
    // 1 + 500 = 600 ms, and a write 1500 ms whatever its length.
    const serial::Timeouts timeouts = device_->appliedTimeouts();
    EXPECT_EQ(timeouts.readInterval, 500u);
    EXPECT_EQ(timeouts.readTotalMultiplier, 100u);
    EXPECT_EQ(timeouts.readTotalConstant, 500u);
    EXPECT_EQ(timeouts.writeTotalMultiplier, 0u);
    EXPECT_EQ(timeouts.writeTotalConstant, 1500u);
    EXPECT_EQ(device_->purges(), 1);
}

TEST_F(SerialLinkTest, ReceiverGetsAModestRealTimePriorityWhereGranted) {
    opener_.attach("COM5", device_);
    testing::internal::CaptureStdout();
    ASSERT_EQ(link_.connect(), 1);
    // The capture ends right after connect, so the receiver has to print its line before connect
    // returns.
    const std::string trace = testing::internal::GetCapturedStdout();
    // No line where real-time scheduling is refused; level 10 where it is granted, and on
    // Windows the time-critical priority, 15.
#ifdef _WIN32
    EXPECT_EQ(trace, "Current thread priority is 0xf\r\n");
#else
    if (!trace.empty()) {
        EXPECT_EQ(trace, "Current thread priority is 0xa\r\n");
    }
#endif
}

TEST_F(SerialLinkTest, ConfigurationFailureClosesThePortAgain) {
    opener_.attach("COM5", device_);
    const struct {
        const char* name;
        bool test::PortFaults::*fault;
    } cases[] = {
        {"reading line settings", &test::PortFaults::getLineSettings},
        {"applying line settings", &test::PortFaults::setLineSettings},
        {"reading timeouts", &test::PortFaults::getTimeouts},
        {"applying timeouts", &test::PortFaults::setTimeouts},
    };
    // One fault is set per row, through a pointer to member. The device is attached, so -1 from
    // the exchange means that the link kept no port after the failed setup.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PortFaults faults;
        faults.*c.fault = true;
        device_->setFaults(faults);
        EXPECT_EQ(link_.connect(), -1);
        EXPECT_EQ(device_->openPorts(), 0);
        EXPECT_EQ(link_.exchange(kReboot), -1);
    }
}

TEST_F(SerialLinkTest, ConnectTwiceReopensAndOneReceiverServes) {
    opener_.attach("COM5", device_);
    test::FakeBootloader bootloader(device_);
    ASSERT_EQ(link_.connect(), 1);
    ASSERT_EQ(link_.connect(), 1);
    EXPECT_EQ(device_->openPorts(), 1);
    // A receiver left over from the first connect would compete for the reply bytes; many
    // exchanges in a row give such a race the chance to show.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(link_.exchange(kReboot), 1);
}

TEST_F(SerialLinkTest, FailedReconnectLeavesNoPortAndDisconnectIsHarmlessTwice) {
    link_.disconnect();
    opener_.attach("COM5", device_);
    ASSERT_EQ(link_.connect(), 1);
    // With the name gone the second connect cannot open anything, yet the port of the first one is
    // closed all the same: a failed reconnect does not fall back to the old connection.
    opener_.detach("COM5");
    EXPECT_EQ(link_.connect(), -1);
    EXPECT_EQ(device_->openPorts(), 0);
    EXPECT_EQ(link_.exchange(kReboot), -1);
    link_.disconnect();
    link_.disconnect();
    EXPECT_EQ(link_.exchange(kReboot), -1);
}

// The three failures come in the order exchange can meet them: -13 before anything is written, -4
// after a request went out unanswered, and -2 when the write itself fails. No bootloader is
// attached, so nothing replies.
TEST_F(SerialLinkTest, ExchangeFailuresBeforeAnyReply) {
    opener_.attach("COM5", device_);
    ASSERT_EQ(link_.connect(), 1);

    ExchangeRequest withNull = kModeQuery;
    withNull.pointersPresent = false;
    EXPECT_EQ(link_.exchange(withNull), -13);
    EXPECT_TRUE(device_->written().empty());

    EXPECT_EQ(link_.exchange(unanswered(kModeQuery)), -4);
    EXPECT_EQ(device_->written().size(), 1u);

    test::PortFaults faults;
    faults.write = true;
    device_->setFaults(faults);
    EXPECT_EQ(link_.exchange(kModeQuery), -2);
}

TEST_F(SerialLinkTest, LateReplyIsClearedByTheNextExchangeOfItsCommand) {
    opener_.attach("COM5", device_);
    ASSERT_EQ(link_.connect(), 1);
    ResponseSlot& modeSlot = link_.slots()[slotIndexFor(Command::kUpdateModeQuery)];

    ASSERT_EQ(link_.exchange(unanswered(kModeQuery)), -4);
    device_->send(replyFrame(2, 1, {1}));
    ASSERT_TRUE(modeSlot.waitForReply(kGenerousMs)) << "the late reply fills the slot";

    EXPECT_EQ(link_.exchange(unanswered(kModeQuery)), -4);
}

TEST_F(SerialLinkTest, ExchangeLockKeepsOneRequestOnTheWire) {
    opener_.attach("COM5", device_);
    std::atomic<bool> firstAnswered{false};
    std::atomic<bool> overlapped{false};
    device_->onWrite([&](const Bytes& frame) {
        if (test::decodeFrame(frame)->command != 6) return;
        if (!firstAnswered) overlapped = true;
        device_->send(replyFrame(3, 6, {1}));
    });
    ASSERT_EQ(link_.connect(), 1);

    int32_t first = 0;
    int32_t second = 0;
    std::thread firstCaller([&] { first = link_.exchange(kModeQuery); });
    ASSERT_TRUE(eventually([&] { return device_->written().size() == 1; }));
    std::thread secondCaller([&] { second = link_.exchange(kReboot); });
    // Give a second request that got past the lock the chance to reach the wire.
    sync::sleepMillis(50);
    firstAnswered = true;
    device_->send(replyFrame(2, 1, {1}));
    firstCaller.join();
    secondCaller.join();

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(overlapped);
}

// Whether the receiver's input polls come to a standstill: a 50 ms window without any, within
// a few seconds. A receiver that polls once a millisecond never gets one.
bool pollingStops(const FakeSerialDevice& device) {
    // Up to 100 windows of 50 ms, about 5 seconds in all; the first quiet window settles it.
    for (int window = 0; window < 100; ++window) {
        const uint64_t before = device.inputPolls();
        sync::sleepMillis(50);
        if (device.inputPolls() == before) return true;
    }
    return false;
}

TEST_F(SerialLinkTest, LineHungUpInsideAReplyFailsTheExchangeAndStopsThePolling) {
    opener_.attach("COM5", device_);
    device_->onWrite([&](const Bytes&) {
        device_->send({0xF1, 0x03, 0x02});
        device_->hangUp();
    });
    ASSERT_EQ(link_.connect(), 1);

    // The hang-up has no status of its own here: the cut-off reply completes no slot, so the
    // exchange runs into its timeout.
    EXPECT_EQ(link_.exchange(unanswered(kModeQuery)), -4);
    EXPECT_TRUE(pollingStops(*device_));
    EXPECT_EQ(link_.exchange(kReboot), -2) << "a hung-up line is not written";
    link_.disconnect();
    EXPECT_EQ(device_->openPorts(), 0);
}

TEST_F(SerialLinkTest, IdleReceiverStopsPollingAHungUpLineUntilDisconnect) {
    opener_.attach("COM5", device_);
    ASSERT_EQ(link_.connect(), 1);
    ASSERT_TRUE(eventually([&] { return device_->inputPolls() > 3; })) << "the receiver polls";
    device_->hangUp();
    EXPECT_TRUE(pollingStops(*device_));
    link_.disconnect();
}

// On an idle line the receiver sleeps in the port: no poll at all while nothing comes. Only
// bytes, a hang-up or closing end the sleep here, so each must wake it for the test to end.
TEST_F(SerialLinkTest, IdleReceiverSleepsUntilAReplyArrivesOrTheLineHangsUp) {
    opener_.attach("COM5", device_);
    device_->ignoreInputWaitLimits();
    test::FakeBootloader bootloader(device_);
    ASSERT_EQ(link_.connect(), 1);
    // Without this a receiver that had not started yet would look like one that is asleep.
    ASSERT_TRUE(eventually([&] { return device_->inputPolls() > 0; }));
    EXPECT_TRUE(pollingStops(*device_)) << "an idle receiver does not poll";
    EXPECT_EQ(link_.exchange(kModeQuery), 1) << "the reply ends the sleep";

    ASSERT_TRUE(pollingStops(*device_));
    // Taken while the count stands still, so any growth after the hang-up comes from the receiver
    // waking.
    const uint64_t asleep = device_->inputPolls();
    device_->hangUp();
    EXPECT_TRUE(eventually([&] { return device_->inputPolls() > asleep; }))
        << "the hang-up ends the sleep";
    EXPECT_TRUE(pollingStops(*device_));
    link_.disconnect();
}

TEST_F(SerialLinkTest, DisconnectEndsTheIdleReceiversSleep) {
    opener_.attach("COM5", device_);
    device_->ignoreInputWaitLimits();
    ASSERT_EQ(link_.connect(), 1);
    ASSERT_TRUE(eventually([&] { return device_->inputPolls() > 0; }));
    link_.disconnect();
    EXPECT_EQ(device_->openPorts(), 0);
}

TEST_F(SerialLinkTest, DisconnectEndsAReadThatOnlyClosingCanEnd) {
    opener_.attach("COM5", device_);
    device_->setReadWait(std::chrono::hours(1));
    ASSERT_EQ(link_.connect(), 1);
    device_->send({0xF1, 0x03});  // the receiver is inside a frame, waiting for its next byte
    // An empty queue shows that the receiver has taken both bytes and is on its way into the next
    // read, which may block for an hour. Disconnect has to end that read rather than wait for it.
    ASSERT_TRUE(eventually([&] { return device_->queuedBytes() == 0; }));
    link_.disconnect();
    EXPECT_EQ(device_->openPorts(), 0);
}

}  // namespace
}  // namespace qhn::mcu
