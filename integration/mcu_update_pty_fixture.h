#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_update_library.h"

namespace qhn::mcu {

// Reply wait of these tests: long enough for a loaded machine, short enough for the no-reply
// cases to stay quick.
constexpr uint32_t kTestReplyMs = 1500;

// The library's objects connected to a fresh bootloader simulator through its pseudo-terminal,
// with the real serial port and shortened waits.
class McuUpdateOverPty : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` to a file in the test's temporary folder and loads it as the image.
    void loadImage(const std::vector<uint8_t>& bytes);

    mcu_sim::McuBootloaderSimulator simulator;
    std::unique_ptr<McuUpdateLibrary> library;

  private:
    std::string imagePath_;
};

}  // namespace qhn::mcu
