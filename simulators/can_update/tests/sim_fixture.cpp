/*
 * Gives the simulator tests their image files, a reset simulator and shortcuts to any point of an
 * update. SetUp writes the sample image into a directory of its own, and advanceTo loads that
 * image on the way to the later stages. The write and check phases share one loop that alternates
 * a step with a poll. The simulator is driven through free functions without a handle, so its
 * state outlives a test object and is reset both before and after each test.
 */
#include "sim_fixture.h"

#include <fstream>
#include <random>

namespace qhn::can_sim::test {

namespace {

// Bounds a phase whose poll never reports finished, so that a test ends instead of hanging.
constexpr int kMostPolls = 10000;

template <typename Step, typename Poll>
std::vector<int32_t> runPhase(Step step, Poll poll) {
    std::vector<int32_t> percents;
    for (int i = 0; i < kMostPolls; ++i) {
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(step(), 1);
        int32_t percent = 0;
        const int32_t finished = poll(&percent);
        // Recorded before the finished check, so the last value is in the list: four even steps
        // give 25, 50, 75, 100.
        percents.push_back(percent);
        if (finished == 1) {
            break;
        }
    }
    return percents;
}

}  // namespace

std::vector<uint8_t> patternPayload(size_t size, uint8_t seed) {
    std::vector<uint8_t> payload(size);
    for (size_t i = 0; i < size; ++i) {
        // The cast keeps the low byte: with seed 1, index 37 gives 260, stored as 4. The pattern
        // repeats every 256 bytes, and two different seeds differ at every position.
        payload[i] = static_cast<uint8_t>(i * 7 + seed);
    }
    return payload;
}

void CanSimTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The random suffix keeps runs of the same test in parallel processes out of each other's
    // files.
    directory_ = std::filesystem::path(::testing::TempDir()) /
                 (std::string("can_sim_") + info->test_suite_name() + "_" + info->name() + "_" +
                  std::to_string(std::random_device()()));
    std::filesystem::create_directories(directory_);
    imagePath_ = writeImage("sample.BIN", kVersion, patternPayload(kPayloadSize));
    CAN_Sim_Reset();
}

void CanSimTest::TearDown() {
    CAN_Sim_Reset();
    std::filesystem::remove_all(directory_);
}

std::string CanSimTest::writeFile(const std::string& name,
                                  const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path path = directory_ / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Stream errors stick, so this one check also catches a failed open or write.
    EXPECT_TRUE(file.flush()) << path;
    return path.string();
}

std::string CanSimTest::writeImage(const std::string& name, const std::string& version,
                                   const std::vector<uint8_t>& payload) const {
    return writeFile(name, encodeCanImage(CanImage{version, payload}));
}

// The stages build on each other, so the comparisons rely on the declaration order of Stage:
// Erased also connects and loads. A failed ASSERT leaves only this function, not the calling test.
void CanSimTest::advanceTo(Stage stage, int32_t transferSteps) {
    CAN_Sim_Reset();
    CAN_Sim_SetTransferSteps(transferSteps);
    if (stage >= Stage::Connected) {
        ASSERT_EQ(CAN_Update_Connect(CAN_UPDATE_CHANNEL_CAN1, CAN_UPDATE_BITRATE_500K), 1);
    }
    if (stage >= Stage::Loaded) {
        char version[11] = {};
        ASSERT_EQ(CAN_Update_LoadBinFile(imagePath_.c_str(), version, sizeof version), 1);
    }
    if (stage >= Stage::Erased) {
        ASSERT_EQ(CAN_Update_EnterUpdateModeAndEraseFlash(), 1);
    }
    if (stage >= Stage::Started) {
        ASSERT_EQ(CAN_Update_Update_Start(), 1);
    }
    if (stage >= Stage::Written) {
        writeAll();
    }
    if (stage >= Stage::CheckStarted) {
        ASSERT_EQ(CAN_Update_Check_Start(), 1);
    }
    if (stage >= Stage::Checked) {
        checkAll();
    }
}

std::vector<int32_t> CanSimTest::writeAll() {
    return runPhase(CAN_Update_Update, CAN_Update_IsUpdateFinish);
}

std::vector<int32_t> CanSimTest::checkAll() {
    return runPhase(CAN_Update_Check, CAN_Update_IsCheckFinish);
}

CanSimModuleState CanSimTest::moduleState() const {
    CanSimModuleState state{};
    CAN_Sim_GetModuleState(&state);
    return state;
}

std::vector<std::string> CanSimTest::callLog() const {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < CAN_Sim_CallCount(); ++i) {
        // The first call, without a buffer, gives the length. The second passes one more than that
        // for the terminator, which lands on the string's own.
        std::string line(static_cast<size_t>(CAN_Sim_GetCall(i, nullptr, 0)), '\0');
        CAN_Sim_GetCall(i, line.data(), static_cast<uint32_t>(line.size() + 1));
        lines.push_back(line);
    }
    return lines;
}

}  // namespace qhn::can_sim::test
