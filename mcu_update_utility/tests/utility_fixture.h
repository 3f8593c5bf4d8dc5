#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fake_mcu_update.h"
#include "mcu_update_utility/mcu_update_template.h"
#include "mcu_update_utility/program_classes.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::mcu_utility::test {

// The QHN6958 build's main dialog, opened on the headless backend over the fake library.
class UtilityFixture : public ::testing::Test {
  protected:
    static constexpr const char* kImagePath = "/images/QH695103.BIN";

    // Opens the dialog and loads an image of the right model.
    void openWithImage() {
        user.open();
        load(kImagePath);
    }
    void load(const std::string& path) {
        session.answerFileDialog(path);
        user.click(kBrowseButton);
    }
    bool timerArmed() const { return !session.armedTimers(dialog).empty(); }

    fake::FakeMcuUpdate library;  // outlives the dialog, whose destruction disconnects
    ui::headless::Session session;
    CQHN6958_MCU_Update_UtilityDlg dialog;
    ui::headless::DialogDriver user{session, dialog};
};

}  // namespace qhn::mcu_utility::test
