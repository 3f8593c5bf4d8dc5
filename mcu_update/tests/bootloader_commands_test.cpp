#include "bootloader_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string_view>
#include <thread>

#include "fake_bootloader.h"
#include "fake_serial_port.h"
#include "mcu_protocol/bootloader_constants.h"
#include "sync/clock.h"

namespace qhn::mcu {
namespace {

using test::Bytes;
using test::concat;
using test::FakeSerialDevice;

// An upper limit and not a pause: the wait ends as soon as the reply arrives.
constexpr uint32_t kGenerousMs = 10000;
// Kept short because a command without an answer waits for all of it.
constexpr uint32_t kUnansweredMs = 30;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

using Call = std::function<int32_t(BootloaderCommands&)>;

// Members are destroyed in reverse order, so link_ disconnects and joins its receiver while the
// fake device still exists.
class BootloaderCommandsTest : public testing::Test {
  protected:
    void SetUp() override {
        opener_.attach("COM5", device_);
        // A fatal failure here keeps the test body from running on a link that is not connected.
        ASSERT_EQ(link_.connect(), 1);
    }

    std::shared_ptr<FakeSerialDevice> device_ = std::make_shared<FakeSerialDevice>();
    test::FakePortOpener opener_;
    test::FakeBootloader bootloader_{device_};
    SerialLink link_{LinkConfig{opener_.opener(), sync::sleepMillis, sync::monotonicMillis, 5000}};
    // The first timeout is for ordinary commands, the second for the flash erase.
    BootloaderCommands commands_{link_, {kGenerousMs, kGenerousMs}};
    BootloaderCommands impatient_{link_, {kUnansweredMs, kUnansweredMs}};
};

// In each expected body the second byte is the class and the third the command. Numbers follow
// with the low byte first: address 0x0801F000 is 00 F0 01 08.
TEST_F(BootloaderCommandsTest, EachCommandSendsItsRequest) {
    char text[32];
    char f1[16], f2[16], f3[32], f4[32], f5[32];
    int32_t mode = 0;
    uint8_t status = 0;
    uint8_t data[2048];
    Bytes large(5000);
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i);
    const struct {
        const char* name;
        Call call;
        Bytes body;  // without the CRC
    } cases[] = {
        {"update-mode query", [&](auto& c) { return c.queryUpdateMode(&mode); }, {3, 2, 1}},
        {"information query",
         [&](auto& c) { return c.queryInformation(f1, f2, f3, f4, f5); },
         {3, 2, 2}},
        {"text query", [&](auto& c) { return c.queryText(text); }, {3, 2, 3}},
        {"flash read",
         [&](auto& c) { return c.readFlash(0x0801F000, data); },
         {3, 2, 4, 0x00, 0xF0, 0x01, 0x08, 0x00, 0x04, 0x00, 0x00}},
        {"finish status query", [&](auto& c) { return c.queryFinishStatus(&status); }, {3, 2, 5}},
        {"enter update mode", [](auto& c) { return c.enterUpdateMode(); }, {3, 3, 1}},
        {"guard word", [](auto& c) { return c.sendGuardWord(); },
         concat({3, 3, 2}, bytesOf(kGuardWord))},
        {"flash erase", [](auto& c) { return c.eraseFlash(); }, {3, 3, 3}},
        {"flash write",
         [](auto& c) {
             // The temporary lives until the end of the full expression, so its data pointer stays
             // valid during the call.
             return c.writeFlash(0x08010400, Bytes{7, 8, 9}.data(), 3);
         },
         {3, 3, 4, 0x00, 0x04, 0x01, 0x08, 3, 0, 0, 0, 7, 8, 9}},
        {"flash write of more than 4096 bytes",
         [&](auto& c) {
             // The device refuses a length field that the data does not match.
             bootloader_.script(3, 4, Bytes{1});
             // The length field still says 5000, sent as 88 13 00 00, while the data stop after
             // 4096 bytes.
             return c.writeFlash(0x08010000, large.data(), 5000);
         },
         concat({3, 3, 4, 0x00, 0x00, 0x01, 0x08, 0x88, 0x13, 0, 0},
                Bytes(large.begin(), large.begin() + 4096))},
        {"finish command", [](auto& c) { return c.sendFinish(); },
         concat({3, 3, 5}, bytesOf(kFinishPattern))},
        {"reboot", [](auto& c) { return c.reboot(); }, {3, 3, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Frames of earlier cases stay in the list, so each case checks that it added exactly one.
        const size_t before = device_->written().size();
        EXPECT_EQ(c.call(commands_), 1);
        const std::vector<Bytes> written = device_->written();
        // Must be fatal: with nothing written, back() on an empty list would be undefined.
        ASSERT_EQ(written.size(), before + 1);
        EXPECT_EQ(written.back(), encodeFrame(c.body));
    }
}

TEST_F(BootloaderCommandsTest, QueriesHandBackWhatTheReplyCarries) {
    bootloader_.script(2, 1, Bytes{1});
    int32_t mode = -7;
    EXPECT_EQ(commands_.queryUpdateMode(&mode), 1);
    EXPECT_EQ(mode, 1);
    bootloader_.script(2, 1, Bytes{1, 1});
    // Reset so that an unchanged -7 shows a refused reply leaves the caller's variable alone.
    mode = -7;
    EXPECT_EQ(commands_.queryUpdateMode(&mode), 0) << "a reply of two bytes is not acceptable";
    EXPECT_EQ(mode, -7);

    char f1[16], f2[16], f3[32], f4[32], f5[32];
    // The fields take 8, 8, 16, 16 and 16 bytes, 64 in all, so the tail falls outside them.
    const std::string info = std::string(8, 'A') + std::string(8, 'B') + std::string(16, 'C') +
                             std::string(16, 'D') + std::string(16, 'E') + "tail";
    bootloader_.script(2, 2, Bytes(info.begin(), info.end()));
    EXPECT_EQ(commands_.queryInformation(f1, f2, f3, f4, f5), 1);
    EXPECT_STREQ(f1, "AAAAAAAA");
    EXPECT_STREQ(f2, "BBBBBBBB");
    EXPECT_STREQ(f3, std::string(16, 'C').c_str());
    EXPECT_STREQ(f4, std::string(16, 'D').c_str());
    EXPECT_STREQ(f5, std::string(16, 'E').c_str());
    // Nine bytes fill the first field and put one character in the second. The buffers still hold
    // the earlier letters, so a field that was not rewritten would show.
    bootloader_.script(2, 2, Bytes{'x', 'y', 'z', 'w', 'v', 'u', 't', 's', 'r'});
    EXPECT_EQ(commands_.queryInformation(f1, f2, f3, f4, f5), 1);
    EXPECT_STREQ(f1, "xyzwvuts");
    EXPECT_STREQ(f2, "r") << "fields past a short reply read as zero bytes";
    EXPECT_STREQ(f5, "");

    char text[32];
    // Of the 40 characters 16 are kept, and the text ends there.
    bootloader_.script(2, 3, Bytes(40, 'T'));
    EXPECT_EQ(commands_.queryText(text), 1);
    EXPECT_STREQ(text, std::string(16, 'T').c_str());

    uint8_t status = 0;
    bootloader_.script(2, 5, Bytes{7});
    EXPECT_EQ(commands_.queryFinishStatus(&status), 1);
    // The status travels through the pointer; the return value 1 only says that the reply was
    // accepted.
    EXPECT_EQ(status, 7);
}

// The reply opens with a 4-byte word that is not handed over: 1028 bytes give 1024 of data, and
// 2100 give 2096, cut to 2048.
TEST_F(BootloaderCommandsTest, FlashReadCopiesAtMost2048DataBytes) {
    const struct {
        const char* name;
        size_t replyLength;
        int32_t status;
        size_t copied;
    } cases[] = {
        {"word and 1024 data bytes", 1028, 1, 1024},
        {"2 bytes", 2, 0, 0},
        {"the word alone", 4, 1, 0},
        {"more than 2052 bytes", 2100, 1, 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes reply(c.replyLength);
        // A pattern repeating every 251 bytes exposes a copy shifted by 256, which a plain byte
        // counter would hide.
        for (size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(i % 251);
        bootloader_.script(2, 4, reply);
        // The 16 extra bytes reveal a write past 2048, and the fill value shows which bytes were
        // left untouched.
        Bytes data(2048 + 16, 0xEE);
        EXPECT_EQ(commands_.readFlash(0x08010000, data.data()), c.status);
        for (size_t i = 0; i < data.size(); ++i) {
            ASSERT_EQ(data[i], i < c.copied ? reply[4 + i] : 0xEE) << "at " << i;
        }
    }
}

// The status byte is widened without a sign, so FF gives 255 and cannot be mistaken for the -1 of
// a missing port. A reply of the wrong length ends the wait with 0 instead of a timeout.
TEST_F(BootloaderCommandsTest, ActionsReturnTheStatusByte) {
    const struct {
        const char* name;
        Bytes reply;
        int32_t status;
    } cases[] = {
        {"success", {1}, 1},
        {"failure", {0}, 0},
        {"other status", {2}, 2},
        {"status FF stays unsigned", {0xFF}, 255},
        {"reply of two bytes completes with 0", {1, 1}, 0},
        {"empty reply completes with 0", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bootloader_.script(3, 6, c.reply);
        EXPECT_EQ(commands_.reboot(), c.status);
    }
}

TEST_F(BootloaderCommandsTest, RepliesWithUnknownCommandBytesAreNotTakenAsAnswers) {
    device_->onWrite([this](const Bytes& frame) {
        const uint8_t frameClass = test::decodeFrame(frame)->frameClass;
        // Command 6 for queries and 7 for actions lie one past the highest the other tests use, 5
        // and 6. The frame is otherwise well formed, so only the command byte keeps it from a
        // slot.
        device_->send(test::replyFrame(frameClass, frameClass == 2 ? 6 : 7, {1}));
    });
    int32_t mode = 0;
    // The impatient commands are used because the wait has to run out here.
    EXPECT_EQ(impatient_.queryUpdateMode(&mode), kExchangeNoReply);
    EXPECT_EQ(impatient_.reboot(), kExchangeNoReply);
}

TEST_F(BootloaderCommandsTest, NullPointersAreRefusedBeforeAnythingIsSent) {
    char buffer[32];
    const struct {
        const char* name;
        Call call;
    } cases[] = {
        {"update-mode query", [](auto& c) { return c.queryUpdateMode(nullptr); }},
        {"information query",
         [&](auto& c) { return c.queryInformation(buffer, buffer, nullptr, buffer, buffer); }},
        {"text query", [](auto& c) { return c.queryText(nullptr); }},
        {"flash read", [](auto& c) { return c.readFlash(0x08010000, nullptr); }},
        {"finish status query", [](auto& c) { return c.queryFinishStatus(nullptr); }},
        {"flash write", [](auto& c) { return c.writeFlash(0x08010000, nullptr, 16); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(commands_), kExchangeNullPointer);
    }
    // Connecting writes nothing either, so an empty list proves that none of the six calls reached
    // the port.
    EXPECT_TRUE(device_->written().empty());
    link_.disconnect();
    EXPECT_EQ(cases[0].call(commands_), kExchangeNoPort) << "the port check comes first";
}

TEST_F(BootloaderCommandsTest, OnlyTheEraseWaitsForItsLongTimeout) {
    BootloaderCommands commands(link_, {kUnansweredMs, kGenerousMs});
    device_->onWrite([](const Bytes&) {});
    // Answers the next request, the action of this command byte, long after the short timeout
    // has run out.
    const auto answerLate = [this](uint8_t command) {
        const size_t before = device_->written().size();
        return std::thread([this, command, before] {
            for (int i = 0; i < 10000 && device_->written().size() == before; ++i) {
                sync::sleepMillis(1);
            }
            sync::sleepMillis(500);
            device_->send(test::replyFrame(3, command, {1}));
        });
    };
    std::thread eraseReply = answerLate(3);
    EXPECT_EQ(commands.eraseFlash(), 1);
    eraseReply.join();

    std::thread rebootReply = answerLate(6);
    EXPECT_EQ(commands.reboot(), kExchangeNoReply);
    rebootReply.join();
}

}  // namespace
}  // namespace qhn::mcu
