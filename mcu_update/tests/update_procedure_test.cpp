#include "update_procedure.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "fake_bootloader.h"
#include "fake_serial_port.h"
#include "mcu_update/mcu_update.h"
#include "mcu_update_library.h"
#include "sync/clock.h"
#include "temp_dir.h"

namespace qhn::mcu {
namespace {

using test::Bytes;
using test::FakeSerialDevice;
using test::makeImage;

constexpr uint32_t kGenerousMs = 10000;
// Image offset 0x10000 is written here, so flash address = 0x08000000 + image offset. The version
// block at offset 0xFFE0 lies just below, at 0x0800FFE0.
constexpr uint32_t kAppStart = 0x08010000;

// (class, command) of a request, for comparing request sequences.
using CommandKey = std::pair<uint8_t, uint8_t>;
constexpr CommandKey kModeQuery{2, 1}, kInfoQuery{2, 2}, kTextQuery{2, 3}, kRead{2, 4},
    kStatusQuery{2, 5}, kEnter{3, 1}, kGuard{3, 2}, kErase{3, 3}, kWrite{3, 4}, kFinish{3, 5},
    kRebootKey{3, 6};

// The address is little-endian in the first four payload bytes: 00 00 01 08 gives 0x08010000. The
// payload must hold at least those four.
uint32_t addressOf(const test::DecodedFrame& request) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{request.payload[i]} << (8 * i);
    return value;
}

// The whole library against an in-process bootloader on a fake port; the procedure's pauses are
// recorded instead of slept.
class UpdateProcedureTest : public testing::Test {
  protected:
    void SetUp() override {
        opener_.attach("COM5", device_);
        ASSERT_EQ(library_.link.connect(), 1);
    }

    // Keeps a copy of the image for later comparison and loads it through a real file, which the
    // next load overwrites. A failing ASSERT leaves just this helper, and the calling test goes
    // on.
    void load(const Bytes& image) {
        image_ = image;
        char version[11];
        ASSERT_EQ(library_.image.load(dir_.write("image.BIN", image).c_str(), version, 11),
                  MCU_UPDATE_OK);
    }

    // Update mode, guard word and erase, as the device needs before it takes any write.
    void eraseFlash() {
        ASSERT_EQ(procedure().enterUpdateModeAndEraseFlash(), MCU_UPDATE_OK);
        // Drops the requests of the erase sequence, so that tests see just what they send
        // themselves.
        bootloader_.clearRequests();
    }

    std::vector<CommandKey> requestKeys() const {
        std::vector<CommandKey> keys;
        for (const auto& request : bootloader_.requests()) {
            keys.emplace_back(request.frameClass, request.command);
        }
        return keys;
    }

    std::vector<test::DecodedFrame> requestsOf(CommandKey key) const {
        std::vector<test::DecodedFrame> found;
        for (const auto& request : bootloader_.requests()) {
            if (CommandKey{request.frameClass, request.command} == key) found.push_back(request);
        }
        return found;
    }

    std::pair<int32_t, int32_t> updateProgress() {
        // Starts at -1, which is no valid percentage, so an output that was not written shows up.
        int32_t percent = -1;
        const int32_t finished = procedure().updateProgress(&percent);
        return {finished, percent};
    }

    std::pair<int32_t, int32_t> checkProgress() {
        int32_t percent = -1;
        const int32_t finished = procedure().checkProgress(&percent);
        return {finished, percent};
    }

    // The part of the image that the block steps write and check. The image must be at least
    // 0x10000 bytes long.
    Bytes application() const { return Bytes(image_.begin() + 0x10000, image_.end()); }

    UpdateProcedure& procedure() { return library_.procedure; }

    test::TempDir dir_;
    std::shared_ptr<FakeSerialDevice> device_ = std::make_shared<FakeSerialDevice>();
    test::FakePortOpener opener_;
    test::FakeBootloader bootloader_{device_};
    std::vector<uint32_t> sleeps_;
    Bytes image_;
    // Declared last, so it is built after the opener, the double and sleeps_, and destroyed before
    // them. Just the procedure's two pauses are recorded; the link itself runs on the real clock.
    McuUpdateLibrary library_{
        LibraryConfig{LinkConfig{opener_.opener(), sync::sleepMillis, sync::monotonicMillis, 5000},
                      CommandTimeouts{kGenerousMs, kGenerousMs},
                      ProcedureTiming{[this](uint32_t ms) { sleeps_.push_back(ms); }, 5000, 200}}};
};

using Progress = std::pair<int32_t, int32_t>;

TEST_F(UpdateProcedureTest, WritesThreeBlocksAndReportsProgress) {
    eraseFlash();
    load(makeImage(0x10000 + 3 * 1024));
    ASSERT_EQ(procedure().startUpdate(), MCU_UPDATE_OK);
    EXPECT_EQ(updateProgress(), Progress(0, 0));
    // Percentages are cut off, not rounded: 2048 of 3072 bytes is 66.7 and reports 66.
    for (const int32_t percent : {33, 66}) {
        ASSERT_EQ(procedure().updateBlock(), MCU_UPDATE_OK);
        EXPECT_EQ(updateProgress(), Progress(0, percent));
    }
    ASSERT_EQ(procedure().updateBlock(), MCU_UPDATE_OK);
    EXPECT_EQ(updateProgress(), Progress(1, 100));
    EXPECT_EQ(procedure().updateBlock(), MCU_UPDATE_DO_UPDATE_NOTHING_LEFT);

    const auto writes = requestsOf(kWrite);
    ASSERT_EQ(writes.size(), 3u);
    for (size_t i = 0; i < writes.size(); ++i) {
        // The blocks go to 0x08010000, 0x08010400 and 0x08010800. Each payload is a 4-byte
        // address, a 4-byte length and 1024 data bytes.
        EXPECT_EQ(addressOf(writes[i]), kAppStart + 1024 * i);
        EXPECT_EQ(writes[i].payload.size(), 8u + 1024);
    }
    EXPECT_EQ(bootloader_.flash(kAppStart, 3 * 1024), application());

    ASSERT_EQ(procedure().startCheck(), MCU_UPDATE_OK);
    EXPECT_EQ(checkProgress(), Progress(0, 0));
    for (const Progress& after : {Progress(0, 33), Progress(0, 66), Progress(1, 100)}) {
        ASSERT_EQ(procedure().checkBlock(), MCU_UPDATE_OK);
        EXPECT_EQ(checkProgress(), after);
    }
    EXPECT_EQ(procedure().checkBlock(), MCU_UPDATE_DO_CHECK_NOTHING_LEFT);
}

// A missing image is reported ahead of a missing start: the same two calls give NO_IMAGE before
// the load and NOTHING_LEFT after it. None of these refusals puts a request on the wire.
TEST_F(UpdateProcedureTest, BlockStepsNeedAnImageAndAStart) {
    EXPECT_EQ(updateProgress(), Progress(1, 100)) << "before any start the update is finished";
    EXPECT_EQ(procedure().startUpdate(), MCU_UPDATE_START_NO_APPLICATION) << "nothing loaded";
    EXPECT_EQ(procedure().startCheck(), MCU_UPDATE_CHECK_START_NO_APPLICATION);
    EXPECT_EQ(procedure().updateBlock(), MCU_UPDATE_DO_UPDATE_NO_IMAGE);
    EXPECT_EQ(procedure().checkBlock(), MCU_UPDATE_DO_CHECK_NO_IMAGE);
    EXPECT_EQ(procedure().finish(), MCU_UPDATE_FINISH_VERSION_BLOCK_FAILED);
    load(makeImage(0x10000 + 1024));
    EXPECT_EQ(procedure().updateBlock(), MCU_UPDATE_DO_UPDATE_NOTHING_LEFT);
    EXPECT_EQ(procedure().checkBlock(), MCU_UPDATE_DO_CHECK_NOTHING_LEFT);
    EXPECT_TRUE(bootloader_.requests().empty());

    ASSERT_EQ(procedure().startUpdate(), MCU_UPDATE_OK);
    // Disconnecting the library drops the image bytes but keeps their size. startUpdate goes by
    // the size and still succeeds, and the missing bytes are noticed when the first block is to be
    // written.
    library_.disconnect();
    EXPECT_EQ(library_.image.size(), 0x10000u + 1024) << "the size outlives the image";
    EXPECT_EQ(procedure().startUpdate(), MCU_UPDATE_OK);
    EXPECT_EQ(procedure().updateBlock(), MCU_UPDATE_DO_UPDATE_NO_IMAGE);
}

// The in-process double is the same device model as the simulator: it takes no write before
// update mode, guard word and erase.
TEST_F(UpdateProcedureTest, DeviceRefusesWritesUntilTheFlashIsErased) {
    load(makeImage(0x10000 + 1024));
    ASSERT_EQ(procedure().startUpdate(), MCU_UPDATE_OK);
    EXPECT_EQ(procedure().updateBlock(), MCU_UPDATE_DO_UPDATE_REFUSED);
    // Update mode alone is not enough. The erase command is called directly here because the
    // procedure would send the guard word first.
    bootloader_.setMode(1);
    ASSERT_EQ(library_.commands.eraseFlash(), 0) << "no erase without the guard word";
    eraseFlash();
    // The refused block left the position where it was, so the same block goes out now without a
    // new start.
    EXPECT_EQ(procedure().updateBlock(), MCU_UPDATE_OK);
}

TEST_F(UpdateProcedureTest, NewImageNeedsANewStart) {
    eraseFlash();
    load(makeImage(0x10000 + 3 * 1024));
    // Moves both positions one block forward, so that a position surviving the next load could be
    // told from a fresh one.
    ASSERT_EQ(procedure().startUpdate(), MCU_UPDATE_OK);
    ASSERT_EQ(procedure().updateBlock(), MCU_UPDATE_OK);
    ASSERT_EQ(procedure().startCheck(), MCU_UPDATE_OK);
    ASSERT_EQ(procedure().checkBlock(), MCU_UPDATE_OK);
    bootloader_.clearRequests();

    // A smaller image: the old positions lie beyond its end.
    load(makeImage(0x10000 + 1024, "QH695V02"));
    EXPECT_EQ(updateProgress(), Progress(1, 100));
    EXPECT_EQ(checkProgress(), Progress(1, 100));
    EXPECT_EQ(procedure().updateBlock(), MCU_UPDATE_DO_UPDATE_NOTHING_LEFT);
    EXPECT_EQ(procedure().checkBlock(), MCU_UPDATE_DO_CHECK_NOTHING_LEFT);
    EXPECT_TRUE(bootloader_.requests().empty());

    ASSERT_EQ(procedure().startUpdate(), MCU_UPDATE_OK);
    ASSERT_EQ(procedure().updateBlock(), MCU_UPDATE_OK);
    EXPECT_EQ(addressOf(requestsOf(kWrite).at(0)), kAppStart);
    EXPECT_EQ(bootloader_.flash(kAppStart, 1024), application());

    // A load that is refused changes nothing, positions included.
    load(makeImage(0x10000 + 2 * 1024));
    ASSERT_EQ(procedure().startUpdate(), MCU_UPDATE_OK);
    char version[11];
    // A directory is refused as an image. The 2048-byte application loaded before stays in place
    // with its position, so one more block makes 1024 of 2048, or 50 percent.
    ASSERT_EQ(library_.image.load(dir_.path().c_str(), version, 11), MCU_UPDATE_LOAD_NOT_A_FILE);
    EXPECT_EQ(procedure().updateBlock(), MCU_UPDATE_OK);
    EXPECT_EQ(updateProgress(), Progress(0, 50));
}

TEST_F(UpdateProcedureTest, FailedWriteTellsRefusalFromAClosedPort) {
    eraseFlash();
    load(makeImage(0x10000 + 2 * 1024));
    ASSERT_EQ(procedure().startUpdate(), MCU_UPDATE_OK);
    const struct {
        const char* name;
        Bytes reply;
    } refusals[] = {{"status 0", {0}}, {"status 2", {2}}, {"reply of the wrong length", {}}};
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        // A scripted reply serves one request of that class and command; later ones are answered
        // by the device model again.
        bootloader_.script(3, 4, c.reply);
        EXPECT_EQ(procedure().updateBlock(), MCU_UPDATE_DO_UPDATE_REFUSED);
        EXPECT_EQ(updateProgress(), Progress(0, 0)) << "the cursor stays";
    }
    const auto writes = requestsOf(kWrite);
    ASSERT_EQ(writes.size(), std::size(refusals));
    // A refused block is sent again unchanged, address included, because the position moves on
    // success alone.
    for (const auto& write : writes) EXPECT_EQ(write.payload, writes[0].payload);
    EXPECT_EQ(addressOf(writes[0]), kAppStart);
    // Closes the link but keeps the image, unlike the disconnect of the whole library, so the step
    // gets as far as sending and reports NOT_SENT.
    library_.link.disconnect();
    EXPECT_EQ(procedure().updateBlock(), MCU_UPDATE_DO_UPDATE_NOT_SENT);
    EXPECT_EQ(updateProgress(), Progress(0, 0));
}

TEST_F(UpdateProcedureTest, CheckStopsAtADifferingBlockWithoutAdvancing) {
    eraseFlash();
    load(makeImage(0x10000 + 3 * 1024));
    ASSERT_EQ(procedure().startUpdate(), MCU_UPDATE_OK);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(procedure().updateBlock(), MCU_UPDATE_OK);
    // Byte 517 of the second block, so the first block still passes. Flipping one bit guarantees a
    // value different from the image's.
    const uint32_t corrupted = kAppStart + 1024 + 517;
    const uint8_t good = bootloader_.flash(corrupted, 1)[0];
    bootloader_.setFlashByte(corrupted, static_cast<uint8_t>(good ^ 0x10));

    ASSERT_EQ(procedure().startCheck(), MCU_UPDATE_OK);
    ASSERT_EQ(procedure().checkBlock(), MCU_UPDATE_OK);
    EXPECT_EQ(procedure().checkBlock(), MCU_UPDATE_DO_CHECK_DIFFERS);
    EXPECT_EQ(procedure().checkBlock(), MCU_UPDATE_DO_CHECK_DIFFERS);
    EXPECT_EQ(checkProgress(), Progress(0, 33));
    // One read for the first block and two for the second: a repeated check fetches the flash
    // again instead of remembering the difference, which is why restoring the byte lets it pass.
    const auto reads = requestsOf(kRead);
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(addressOf(reads[1]), kAppStart + 1024);
    EXPECT_EQ(addressOf(reads[2]), kAppStart + 1024);

    bootloader_.setFlashByte(corrupted, good);
    EXPECT_EQ(procedure().checkBlock(), MCU_UPDATE_OK);
    // Two bytes are too short even for the 4-byte word in front of the data, so the read counts as
    // failed and not as a difference.
    bootloader_.script(2, 4, Bytes{0, 0});
    EXPECT_EQ(procedure().checkBlock(), MCU_UPDATE_DO_CHECK_READ_FAILED) << "a read that fails";
    EXPECT_EQ(checkProgress(), Progress(0, 66));
}

// The order is mode query, enter and a second query when the mode was 0, information, text, guard
// word, erase. A mode reply of the wrong length is a failed query, while a valid reply with
// another mode gives NOT_IN_UPDATE_MODE; mode 2 is not even asked to switch. The information and
// text replies do not affect the outcome.
TEST_F(UpdateProcedureTest, EnterUpdateModeAndEraseFlashStepsAndFailures) {
    using Script = std::vector<std::pair<CommandKey, Bytes>>;
    const std::vector<CommandKey> fromMode0 = {kModeQuery, kEnter, kModeQuery, kInfoQuery,
                                               kTextQuery, kGuard, kErase};
    const struct {
        const char* name;
        uint8_t mode;
        // Replies given in place of the model's own. Two entries for the same command are used up
        // in order, so the second mode query can fail after the first one worked.
        Script script;
        int32_t status;
        std::vector<CommandKey> requests;
        // The 5000 ms pause follows an accepted enter command and the 200 ms pause a successful
        // erase; a failed step is not followed by its pause.
        std::vector<uint32_t> sleeps;
    } cases[] = {
        {"switches from mode 0", 0, {}, MCU_UPDATE_OK, fromMode0, {5000, 200}},
        {"already in update mode",
         1,
         {},
         MCU_UPDATE_OK,
         {kModeQuery, kInfoQuery, kTextQuery, kGuard, kErase},
         {200}},
        {"unknown mode", 2, {}, MCU_UPDATE_ERASE_NOT_IN_UPDATE_MODE, {kModeQuery}, {}},
        {"first query fails",
         0,
         {{kModeQuery, {0, 0}}},
         MCU_UPDATE_ERASE_MODE_QUERY_FAILED,
         {kModeQuery},
         {}},
        {"enter command fails",
         0,
         {{kEnter, {0}}},
         MCU_UPDATE_ERASE_SWITCH_FAILED,
         {kModeQuery, kEnter},
         {}},
        {"second query fails",
         0,
         {{kModeQuery, {0}}, {kModeQuery, {}}},
         MCU_UPDATE_ERASE_SWITCH_FAILED,
         {kModeQuery, kEnter, kModeQuery},
         {5000}},
        {"still not in update mode",
         0,
         {{kModeQuery, {0}}, {kModeQuery, {0}}},
         MCU_UPDATE_ERASE_NOT_IN_UPDATE_MODE,
         {kModeQuery, kEnter, kModeQuery},
         {5000}},
        {"information and text failures do not matter",
         1,
         {{kInfoQuery, {}}, {kTextQuery, {}}},
         MCU_UPDATE_OK,
         {kModeQuery, kInfoQuery, kTextQuery, kGuard, kErase},
         {200}},
        {"guard word refused",
         1,
         {{kGuard, {0}}},
         MCU_UPDATE_ERASE_GUARD_WORD_FAILED,
         {kModeQuery, kInfoQuery, kTextQuery, kGuard},
         {}},
        {"erase fails",
         1,
         {{kErase, {2}}},
         MCU_UPDATE_ERASE_FAILED,
         {kModeQuery, kInfoQuery, kTextQuery, kGuard, kErase},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new double per row starts with its own mode and an empty request list, so the requests
        // are read from this one and not from bootloader_.
        test::FakeBootloader bootloader(device_);
        bootloader.setMode(c.mode);
        for (const auto& [key, reply] : c.script) bootloader.script(key.first, key.second, reply);
        sleeps_.clear();

        EXPECT_EQ(procedure().enterUpdateModeAndEraseFlash(), c.status);
        std::vector<CommandKey> keys;
        for (const auto& request : bootloader.requests()) {
            keys.emplace_back(request.frameClass, request.command);
        }
        EXPECT_EQ(keys, c.requests);
        EXPECT_EQ(sleeps_, c.sleeps);
    }
}

TEST_F(UpdateProcedureTest, FinishWritesTheVersionBlockThenSealsTheUpdate) {
    EXPECT_EQ(procedure().finish(), MCU_UPDATE_FINISH_VERSION_BLOCK_FAILED);
    EXPECT_TRUE(bootloader_.requests().empty()) << "nothing is sent without an image";

    eraseFlash();
    load(makeImage(0x10000 + 1024));
    // finish needs a loaded image but no startUpdate: it takes the version block straight from the
    // image.
    EXPECT_EQ(procedure().finish(), MCU_UPDATE_OK);
    EXPECT_EQ(requestKeys(), (std::vector<CommandKey>{kWrite, kFinish, kStatusQuery}));
    const auto write = requestsOf(kWrite).at(0);
    EXPECT_EQ(addressOf(write), 0x0800FFE0u);
    // After the address come the length 16 in little-endian and image bytes 0xFFE0 to 0xFFEF.
    // Unlike an application block, this write is not padded to 1024 bytes.
    EXPECT_EQ(Bytes(write.payload.begin() + 4, write.payload.end()),
              test::concat({16, 0, 0, 0}, Bytes(image_.begin() + 0xFFE0, image_.begin() + 0xFFF0)));
}

TEST_F(UpdateProcedureTest, FinishFailures) {
    eraseFlash();
    load(makeImage(0x10000 + 1024));
    const struct {
        const char* name;
        CommandKey failing;
        Bytes reply;
        int32_t status;
    } cases[] = {
        {"version block write", kWrite, {0}, MCU_UPDATE_FINISH_VERSION_BLOCK_FAILED},
        {"finish command", kFinish, {0}, MCU_UPDATE_FINISH_COMMAND_FAILED},
        {"finish status query", kStatusQuery, {}, MCU_UPDATE_FINISH_STATUS_FAILED},
    };
    // Each row fails one step later than the row before, with the earlier steps succeeding, so the
    // status names the step that broke. The used-up script of one row does not disturb the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bootloader_.script(c.failing.first, c.failing.second, c.reply);
        EXPECT_EQ(procedure().finish(), c.status);
    }
}

// Needs neither an image nor update mode. A status other than 1 counts as not acknowledged,
// although the request was sent.
TEST_F(UpdateProcedureTest, RebootReportsOneOrZero) {
    EXPECT_EQ(procedure().reboot(), MCU_UPDATE_OK);
    bootloader_.script(3, 6, Bytes{2});
    EXPECT_EQ(procedure().reboot(), MCU_UPDATE_REBOOT_NOT_ACKNOWLEDGED);
    EXPECT_EQ(requestKeys(), (std::vector<CommandKey>{kRebootKey, kRebootKey}));
}

}  // namespace
}  // namespace qhn::mcu
