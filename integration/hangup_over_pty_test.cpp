// The MCU update library on a line that hangs up, as when a USB serial adapter is pulled out:
// the test plays the MCU on the master side of a pseudo-terminal and closes it.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "link_settings.h"
#include "mcu_protocol/frame_codec.h"
#include "mcu_update_library.h"
#include "thread_cpu_time.h"

namespace qhn::mcu {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint32_t kReplyMs = 1500;
// Slack on top of a call's own time limit for a loaded machine; a call that hangs exceeds it.
constexpr milliseconds kSlack{2000};
constexpr milliseconds kDisconnectBound{1000};
// CPU the receiver may use in a second after the hang-up. A receiver that still polls once a
// millisecond uses several times this; a receiver that waits uses none.
constexpr std::chrono::microseconds kIdleCpuBound{2000};

// The bytes the MCU sends before the line drops: the first part of a reply.
std::vector<uint8_t> partOfModeReply() { return {0xF1, 0x03, 0x02, 0x01}; }

std::vector<uint8_t> partOfReadBackReply() {
    std::vector<uint8_t> body{kTarget, kQueryClass, 0x04, 0, 0, 0, 0};
    for (int i = 0; i < 1024; ++i) body.push_back(static_cast<uint8_t>(i * 7));
    std::vector<uint8_t> frame = encodeFrame(body);
    frame.resize(frame.size() / 2);
    return frame;
}

struct HangUpCase {
    const char* name;
    // The command in flight when the line drops, or none for an idle line.
    std::function<int32_t(BootloaderCommands&)> send;
    std::vector<uint8_t> sentBeforeHangUp;
    bool unloadInsteadOfDisconnect;
};

void PrintTo(const HangUpCase& c, std::ostream* out) { *out << c.name; }

int32_t queryMode(BootloaderCommands& commands) {
    int32_t mode = 0;
    return commands.queryUpdateMode(&mode);
}

int32_t readBack(BootloaderCommands& commands) {
    std::vector<uint8_t> data(2048);
    return commands.readFlash(0x08010000, data.data());
}

class HangUpOverPty : public testing::TestWithParam<HangUpCase> {
  protected:
    void SetUp() override {
        int slave = -1;
        char name[256] = {};
        ASSERT_EQ(openpty(&master_, &slave, name, nullptr, nullptr), 0);
        close(slave);  // the library opens the line by its name
        setenv("QHN_COM5", name, 1);
        LibraryConfig config = realLibraryConfig();
        config.timeouts = CommandTimeouts{kReplyMs, kReplyMs};
        library_ = std::make_unique<McuUpdateLibrary>(std::move(config));
        ASSERT_EQ(library_->link.connect(), 1);
        receiver_ = receiverThread();
        ASSERT_FALSE(receiver_.empty()) << "connect starts the receiver thread";
    }

    // The id of the receiver thread, found by its name, or nothing.
    static std::string receiverThread() {
        for (const std::string& id : bench::threadIds()) {
            std::ifstream comm("/proc/self/task/" + id + "/comm");
            std::string name;
            if (std::getline(comm, name) && name == kReceiverThreadName) return id;
        }
        return {};
    }

    void TearDown() override {
        library_.reset();
        unsetenv("QHN_COM5");
        if (master_ >= 0) close(master_);
    }

    // Plays the MCU: waits for a whole request, sends `bytes` a few at a time, gives the
    // receiver time to take them, then closes the line.
    void answerPartlyThenHangUp(const std::vector<uint8_t>& bytes) {
        pollfd line{master_, POLLIN, 0};
        for (uint8_t byte = 0; byte != kFrameEnd;) {
            ASSERT_EQ(poll(&line, 1, 10000), 1) << "no request came";
            ASSERT_EQ(read(master_, &byte, 1), 1);
        }
        hangUpAfter(bytes);
    }

    void hangUpAfter(const std::vector<uint8_t>& bytes) {
        constexpr size_t kChunk = 64;
        for (size_t sent = 0; sent < bytes.size(); sent += kChunk) {
            const size_t size = std::min(kChunk, bytes.size() - sent);
            ASSERT_EQ(write(master_, bytes.data() + sent, size), static_cast<ssize_t>(size));
            std::this_thread::sleep_for(milliseconds(1));
        }
        std::this_thread::sleep_for(milliseconds(200));
        close(master_);
        master_ = -1;
    }

    int master_ = -1;
    std::unique_ptr<McuUpdateLibrary> library_;
    std::string receiver_;
};

// Runs `call`, checks that it returns `expected` within `limit` plus slack.
void expectReturnsInTime(const char* what, milliseconds limit, const std::function<int32_t()>& call,
                         int32_t expected) {
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(call(), expected) << what;
    EXPECT_LT(Clock::now() - start, limit + kSlack) << what;
}

TEST_P(HangUpOverPty, CallsKeepTheirBoundsAndTheReceiverGoesQuiet) {
    const HangUpCase& c = GetParam();
    BootloaderCommands& commands = library_->commands;
    if (c.send) {
        std::thread mcu([&] { answerPartlyThenHangUp(c.sentBeforeHangUp); });
        expectReturnsInTime(
            "command in flight", milliseconds(kReplyMs), [&] { return c.send(commands); },
            kExchangeNoReply);
        mcu.join();
    } else {
        hangUpAfter(c.sentBeforeHangUp);
    }
    expectReturnsInTime(
        "command after the hang-up", milliseconds(0), [&] { return commands.reboot(); },
        kExchangeWriteFailed);

    const std::chrono::nanoseconds cpuBefore = bench::threadCpuTime(receiver_);
    ASSERT_GT(cpuBefore.count(), 0) << "the receiver's CPU time can be read";
    std::this_thread::sleep_for(milliseconds(1000));
    const auto cpuUsed = std::chrono::duration_cast<std::chrono::microseconds>(
        bench::threadCpuTime(receiver_) - cpuBefore);
    EXPECT_LT(cpuUsed.count(), kIdleCpuBound.count())
        << "microseconds of CPU in a second: the receiver still polls a line that hung up";

    const Clock::time_point start = Clock::now();
    if (c.unloadInsteadOfDisconnect) {
        library_.reset();
    } else {
        library_->disconnect();
    }
    EXPECT_LT(Clock::now() - start, kDisconnectBound);
    EXPECT_EQ(receiverThread(), "") << "the receiver has ended";
}

const HangUpCase kHangUpCases[] = {
    {"IdleLine", nullptr, {}, false},
    {"InsideAFrame", queryMode, partOfModeReply(), false},
    {"DuringALongReadBackReply", readBack, partOfReadBackReply(), false},
    {"InsideAFrameThenUnloaded", queryMode, partOfModeReply(), true},
};

INSTANTIATE_TEST_SUITE_P(PulledAdapter, HangUpOverPty, testing::ValuesIn(kHangUpCases),
                         [](const testing::TestParamInfo<HangUpCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace qhn::mcu
