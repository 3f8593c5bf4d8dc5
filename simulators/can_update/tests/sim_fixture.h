#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "can_update/can_image.h"
#include "can_update/can_update.h"
#include "can_update/can_update_sim_control.h"

namespace qhn::can_sim::test {

// How far into an update the fixture brings the simulator before a case runs.
enum class Stage { Fresh, Connected, Loaded, Erased, Started, Written, CheckStarted, Checked };

std::vector<uint8_t> patternPayload(size_t size, uint8_t seed = 1);

// A reset simulator and a private directory for image files, removed afterwards.
class CanSimTest : public ::testing::Test {
  protected:
    static constexpr const char* kVersion = "ZC264_5876";
    static constexpr size_t kPayloadSize = 4096;

    void SetUp() override;
    void TearDown() override;

    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::string writeImage(const std::string& name, const std::string& version,
                           const std::vector<uint8_t>& payload) const;
    // The image every stage loads: kVersion over a kPayloadSize pattern.
    const std::string& imagePath() const { return imagePath_; }

    // Resets the simulator, sets the transfer step count and makes the calls up to `stage`.
    void advanceTo(Stage stage, int32_t transferSteps = 4);
    // Update and IsUpdateFinish (Check and IsCheckFinish) alternately until finished, as the
    // dialog does; returns each reported percentage.
    std::vector<int32_t> writeAll();
    std::vector<int32_t> checkAll();

    CanSimModuleState moduleState() const;
    std::vector<std::string> callLog() const;

  private:
    std::filesystem::path directory_;
    std::string imagePath_;
};

}  // namespace qhn::can_sim::test
