// The QHN6958 build's dialog driving the real MCU update library against the bootloader
// simulator on a pseudo-terminal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_bootloader_sim/firmware_image.h"
#include "mcu_protocol/image_layout.h"
#include "mcu_update_utility/mcu_update_template.h"
#include "mcu_update_utility/program_classes.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::mcu_utility::test {
namespace {

using ::testing::ElementsAre;

constexpr uint32_t kApplicationKib = 8;

std::vector<uint8_t> slice(const std::vector<uint8_t>& bytes, uint32_t offset, uint32_t size) {
    return {bytes.begin() + offset, bytes.begin() + offset + size};
}

// An image file that is removed again at the end of the test.
class ImageFile {
  public:
    explicit ImageFile(const std::vector<uint8_t>& image)
        : path_(::testing::TempDir() + "mcu_utility_e2e_" + std::to_string(getpid()) + ".BIN") {
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
    }
    ~ImageFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

TEST(EndToEnd, DialogUpdatesChecksAndRebootsTheSimulatedMcu) {
    mcu_sim::McuBootloaderSimulator simulator;
    simulator.setMode(1);  // already in update mode: no settling pause after switching modes
    setenv("QHN_COM5", simulator.slavePath().c_str(), 1);
    const std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", kApplicationKib);
    const ImageFile file(image);

    ui::headless::Session session;
    {
        CQHN6958_MCU_Update_UtilityDlg dialog;
        ui::headless::DialogDriver user(session, dialog);
        user.open();
        ASSERT_TRUE(user.enabled(kBrowseButton)) << "the library connected to the simulator";
        session.answerFileDialog(file.path());
        user.click(kBrowseButton);
        EXPECT_EQ(user.text(kVersionEdit), "QH695103");
        user.click(kCheckBox);
        ASSERT_TRUE(user.click(kUpdateButton));
        // Virtual time bounds the ticks; each library call blocks for real time as it needs.
        ASSERT_TRUE(session.runUntil([&] { return !session.messageTexts().empty(); }));

        EXPECT_THAT(session.messageTexts(),
                    ElementsAre("Update finished, system will restart after 3 sec."));
        EXPECT_EQ(user.text(kUpdateLabel), "100%");
        EXPECT_EQ(user.text(kCheckLabel), "100%");
    }

    const std::vector<uint8_t> flash = simulator.flash();
    const uint32_t applicationSize = kApplicationKib * 1024;
    EXPECT_EQ(slice(flash, mcu::kApplicationOffset, applicationSize),
              slice(image, mcu::kApplicationOffset, applicationSize));
    EXPECT_EQ(slice(flash, mcu::kVersionBlockOffset, mcu::kVersionBlockSize),
              slice(image, mcu::kVersionBlockOffset, mcu::kVersionBlockSize));
    EXPECT_EQ(simulator.rebootCount(), 1u);
}

// A file with the right model tag but nothing to write, or cut short in a block, is refused when
// it is loaded, so the dialog never gets as far as erasing the MCU.
TEST(EndToEnd, ATaggedImageWithoutWholeApplicationBlocksNeverReachesTheMcu) {
    const struct {
        const char* name;
        size_t size;
    } cases[] = {
        {"no application area", mcu::kVersionBlockOffset + mcu::kVersionBlockSize},
        {"cut to 100,000 bytes, the last block partial", 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mcu_sim::McuBootloaderSimulator simulator;
        setenv("QHN_COM5", simulator.slavePath().c_str(), 1);
        std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", 64);
        image.resize(c.size);
        const ImageFile file(image);
        const std::vector<uint8_t> flashBefore = simulator.flash();

        ui::headless::Session session;
        {
            CQHN6958_MCU_Update_UtilityDlg dialog;
            ui::headless::DialogDriver user(session, dialog);
            user.open();
            ASSERT_TRUE(user.enabled(kBrowseButton));
            session.answerFileDialog(file.path());
            user.click(kBrowseButton);
            EXPECT_THAT(session.messageTexts(), ElementsAre("Load bin file is failed."));
            EXPECT_FALSE(user.enabled(kUpdateButton));
        }
        EXPECT_TRUE(simulator.requests().empty());
        EXPECT_EQ(simulator.flash(), flashBefore);
    }
}

}  // namespace
}  // namespace qhn::mcu_utility::test
