#include "update_procedure.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "fake_bootloader.h"
#include "fake_serial_port.h"
#include "mcu_update_library.h"
#include "sync/clock.h"
#include "temp_dir.h"

namespace qhn::mcu {
namespace {

using test::Bytes;
using test::FakeSerialDevice;
using test::makeImage;

constexpr uint32_t kGenerousMs = 10000;
constexpr uint32_t kAppStart = 0x08010000;

// (class, command) of a request, for comparing request sequences.
using CommandKey = std::pair<uint8_t, uint8_t>;
constexpr CommandKey kModeQuery{2, 1}, kInfoQuery{2, 2}, kTextQuery{2, 3}, kRead{2, 4},
    kStatusQuery{2, 5}, kEnter{3, 1}, kGuard{3, 2}, kErase{3, 3}, kWrite{3, 4}, kFinish{3, 5},
    kRebootKey{3, 6};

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

    void load(const Bytes& image) {
        image_ = image;
        char version[11];
        ASSERT_EQ(library_.image.load(dir_.write("image.BIN", image).c_str(), version, 11), 1);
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
        int32_t percent = -1;
        const int32_t finished = procedure().updateProgress(&percent);
        return {finished, percent};
    }

    std::pair<int32_t, int32_t> checkProgress() {
        int32_t percent = -1;
        const int32_t finished = procedure().checkProgress(&percent);
        return {finished, percent};
    }

    Bytes application() const { return Bytes(image_.begin() + 0x10000, image_.end()); }

    UpdateProcedure& procedure() { return library_.procedure; }

    test::TempDir dir_;
    std::shared_ptr<FakeSerialDevice> device_ = std::make_shared<FakeSerialDevice>();
    test::FakePortOpener opener_;
    test::FakeBootloader bootloader_{device_};
    std::vector<uint32_t> sleeps_;
    Bytes image_;
    McuUpdateLibrary library_{
        LibraryConfig{LinkConfig{opener_.opener(), sync::sleepMillis, sync::monotonicMillis, 5000},
                      CommandTimeouts{kGenerousMs, kGenerousMs},
                      ProcedureTiming{[this](uint32_t ms) { sleeps_.push_back(ms); }, 5000, 200}}};
};

using Progress = std::pair<int32_t, int32_t>;

TEST_F(UpdateProcedureTest, WritesThreeBlocksAndReportsProgress) {
    load(makeImage(0x10000 + 3 * 1024));
    ASSERT_EQ(procedure().startUpdate(), 1);
    EXPECT_EQ(updateProgress(), Progress(0, 0));
    for (const int32_t percent : {33, 66}) {
        ASSERT_EQ(procedure().updateBlock(), 1);
        EXPECT_EQ(updateProgress(), Progress(0, percent));
    }
    ASSERT_EQ(procedure().updateBlock(), 1);
    EXPECT_EQ(updateProgress(), Progress(1, 100));
    EXPECT_EQ(procedure().updateBlock(), -22);

    const auto writes = requestsOf(kWrite);
    ASSERT_EQ(writes.size(), 3u);
    for (size_t i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(addressOf(writes[i]), kAppStart + 1024 * i);
        EXPECT_EQ(writes[i].payload.size(), 8u + 1024);
    }
    EXPECT_EQ(bootloader_.flash(kAppStart, 3 * 1024), application());

    ASSERT_EQ(procedure().startCheck(), 1);
    EXPECT_EQ(checkProgress(), Progress(0, 0));
    for (const Progress& after : {Progress(0, 33), Progress(0, 66), Progress(1, 100)}) {
        ASSERT_EQ(procedure().checkBlock(), 1);
        EXPECT_EQ(checkProgress(), after);
    }
    EXPECT_EQ(procedure().checkBlock(), -22);
}

TEST_F(UpdateProcedureTest, BlockStepsNeedAnImageAndAStart) {
    EXPECT_EQ(updateProgress(), Progress(1, 100)) << "before any start the update is finished";
    EXPECT_EQ(procedure().updateBlock(), -21);
    EXPECT_EQ(procedure().checkBlock(), -21);
    load(makeImage(0x10000 + 1024));
    EXPECT_EQ(procedure().updateBlock(), -22);
    EXPECT_EQ(procedure().checkBlock(), -22);
    EXPECT_TRUE(bootloader_.requests().empty());

    ASSERT_EQ(procedure().startUpdate(), 1);
    library_.disconnect();
    EXPECT_EQ(library_.image.size(), 0x10000u + 1024) << "the size outlives the image";
    EXPECT_EQ(procedure().startUpdate(), 1);
    EXPECT_EQ(procedure().updateBlock(), -21);
}

TEST_F(UpdateProcedureTest, FailedWriteLeavesTheCursorSoTheSameBlockIsSentAgain) {
    load(makeImage(0x10000 + 2 * 1024));
    ASSERT_EQ(procedure().startUpdate(), 1);
    bootloader_.script(3, 4, Bytes{0});
    EXPECT_EQ(procedure().updateBlock(), -23);
    EXPECT_EQ(updateProgress(), Progress(0, 0));
    EXPECT_EQ(procedure().updateBlock(), 1);
    EXPECT_EQ(updateProgress(), Progress(0, 50));

    const auto writes = requestsOf(kWrite);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].payload, writes[1].payload);
    EXPECT_EQ(addressOf(writes[1]), kAppStart);
}

TEST_F(UpdateProcedureTest, CheckStopsAtADifferingBlockWithoutAdvancing) {
    load(makeImage(0x10000 + 3 * 1024));
    ASSERT_EQ(procedure().startUpdate(), 1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(procedure().updateBlock(), 1);
    const uint32_t corrupted = kAppStart + 1024 + 517;
    const uint8_t good = bootloader_.flash(corrupted, 1)[0];
    bootloader_.setFlashByte(corrupted, static_cast<uint8_t>(good ^ 0x10));

    ASSERT_EQ(procedure().startCheck(), 1);
    ASSERT_EQ(procedure().checkBlock(), 1);
    EXPECT_EQ(procedure().checkBlock(), -23);
    EXPECT_EQ(procedure().checkBlock(), -23);
    EXPECT_EQ(checkProgress(), Progress(0, 33));
    const auto reads = requestsOf(kRead);
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(addressOf(reads[1]), kAppStart + 1024);
    EXPECT_EQ(addressOf(reads[2]), kAppStart + 1024);

    bootloader_.setFlashByte(corrupted, good);
    EXPECT_EQ(procedure().checkBlock(), 1);
    bootloader_.script(2, 4, Bytes{0, 0});
    EXPECT_EQ(procedure().checkBlock(), -25) << "a read that fails";
    EXPECT_EQ(checkProgress(), Progress(0, 66));
}

TEST_F(UpdateProcedureTest, EnterUpdateModeAndEraseFlashStepsAndFailures) {
    using Script = std::vector<std::pair<CommandKey, Bytes>>;
    const std::vector<CommandKey> fromMode0 = {kModeQuery, kEnter, kModeQuery, kInfoQuery,
                                               kTextQuery, kGuard, kErase};
    const struct {
        const char* name;
        uint8_t mode;
        Script script;
        int32_t status;
        std::vector<CommandKey> requests;
        std::vector<uint32_t> sleeps;
    } cases[] = {
        {"switches from mode 0", 0, {}, 1, fromMode0, {5000, 200}},
        {"already in update mode",
         1,
         {},
         1,
         {kModeQuery, kInfoQuery, kTextQuery, kGuard, kErase},
         {200}},
        {"unknown mode", 2, {}, -24, {kModeQuery}, {}},
        {"first query fails", 0, {{kModeQuery, {0, 0}}}, -1, {kModeQuery}, {}},
        {"enter command fails", 0, {{kEnter, {0}}}, -21, {kModeQuery, kEnter}, {}},
        {"second query fails",
         0,
         {{kModeQuery, {0}}, {kModeQuery, {}}},
         -21,
         {kModeQuery, kEnter, kModeQuery},
         {5000}},
        {"still not in update mode",
         0,
         {{kModeQuery, {0}}, {kModeQuery, {0}}},
         -24,
         {kModeQuery, kEnter, kModeQuery},
         {5000}},
        {"information and text failures do not matter",
         1,
         {{kInfoQuery, {}}, {kTextQuery, {}}},
         1,
         {kModeQuery, kInfoQuery, kTextQuery, kGuard, kErase},
         {200}},
        {"guard word refused",
         1,
         {{kGuard, {0}}},
         -23,
         {kModeQuery, kInfoQuery, kTextQuery, kGuard},
         {}},
        {"erase fails",
         1,
         {{kErase, {2}}},
         -22,
         {kModeQuery, kInfoQuery, kTextQuery, kGuard, kErase},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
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
    EXPECT_EQ(procedure().finish(), -3);
    EXPECT_TRUE(bootloader_.requests().empty()) << "nothing is sent without an image";

    load(makeImage(0x10000 + 1024));
    EXPECT_EQ(procedure().finish(), 1);
    EXPECT_EQ(requestKeys(), (std::vector<CommandKey>{kWrite, kFinish, kStatusQuery}));
    const auto write = requestsOf(kWrite).at(0);
    EXPECT_EQ(addressOf(write), 0x0800FFE0u);
    EXPECT_EQ(Bytes(write.payload.begin() + 4, write.payload.end()),
              test::concat({16, 0, 0, 0}, Bytes(image_.begin() + 0xFFE0, image_.begin() + 0xFFF0)));
}

TEST_F(UpdateProcedureTest, FinishFailures) {
    load(makeImage(0x10000 + 1024));
    const struct {
        const char* name;
        CommandKey failing;
        Bytes reply;
        int32_t status;
    } cases[] = {
        {"version block write", kWrite, {0}, -3},
        {"finish command", kFinish, {0}, -1},
        {"finish status query", kStatusQuery, {}, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bootloader_.script(c.failing.first, c.failing.second, c.reply);
        EXPECT_EQ(procedure().finish(), c.status);
    }
}

TEST_F(UpdateProcedureTest, RebootReportsOneOrZero) {
    EXPECT_EQ(procedure().reboot(), 1);
    bootloader_.script(3, 6, Bytes{2});
    EXPECT_EQ(procedure().reboot(), 0);
    EXPECT_EQ(requestKeys(), (std::vector<CommandKey>{kRebootKey, kRebootKey}));
}

TEST_F(UpdateProcedureTest, ShortLastBlockIsWrittenAndComparedUpToTheImageEnd) {
    load(makeImage(0x10000 + 1024 + 476));
    ASSERT_EQ(procedure().startUpdate(), 1);
    ASSERT_EQ(procedure().updateBlock(), 1);
    EXPECT_EQ(updateProgress(), Progress(0, 68));
    ASSERT_EQ(procedure().updateBlock(), 1);
    EXPECT_EQ(updateProgress(), Progress(1, 100));
    EXPECT_EQ(procedure().updateBlock(), -22);
    const auto writes = requestsOf(kWrite);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1].payload, test::concat({0x00, 0x04, 0x01, 0x08, 0xDC, 0x01, 0, 0},
                                              Bytes(image_.end() - 476, image_.end())));
    EXPECT_EQ(bootloader_.flash(kAppStart, 1500), application());

    // The flash beyond the image holds other bytes; only the image's bytes are compared.
    ASSERT_EQ(procedure().startCheck(), 1);
    ASSERT_EQ(procedure().checkBlock(), 1);
    ASSERT_EQ(procedure().checkBlock(), 1);
    EXPECT_EQ(checkProgress(), Progress(1, 100));
    EXPECT_EQ(procedure().checkBlock(), -22);
}

TEST_F(UpdateProcedureTest, ImagesWithoutAnApplicationAreaAreRefused) {
    for (const size_t size : {size_t{0xFFF0}, size_t{0x10000}}) {
        SCOPED_TRACE(size);
        load(makeImage(size));
        EXPECT_EQ(procedure().startUpdate(), -1);
        EXPECT_EQ(procedure().startCheck(), -1);
        EXPECT_EQ(updateProgress(), Progress(1, 100));
        EXPECT_EQ(checkProgress(), Progress(1, 100));
        EXPECT_EQ(procedure().updateBlock(), -22);
        EXPECT_EQ(procedure().checkBlock(), -22);
    }
    EXPECT_TRUE(bootloader_.requests().empty());

    load(makeImage(0xFFEF));
    EXPECT_EQ(procedure().finish(), -3) << "too short to hold the version block";
    EXPECT_TRUE(bootloader_.requests().empty());
    load(makeImage(0xFFF0));
    EXPECT_EQ(procedure().finish(), 1);
}

}  // namespace
}  // namespace qhn::mcu
