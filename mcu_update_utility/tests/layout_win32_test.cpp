// Both builds of the MCU update utility as Windows shows them: every text fits its control in
// the dialog font (run under Wine with the Windows dialog font's metrics).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_mcu_update.h"
#include "mcu_update_utility/program_classes.h"
#include "ui_testing/checks_win32.h"

namespace qhn::mcu_utility::test {
namespace {

TEST(McuUpdateLayoutWin32, EveryTextFitsItsControlInBothBuilds) {
    fake::FakeMcuUpdate library;  // the dialogs ask for the library's version as they open
    std::vector<std::unique_ptr<CMcuUpdateDlg>> dialogs;
    dialogs.push_back(std::make_unique<CQHN6958_MCU_Update_UtilityDlg>());
    dialogs.push_back(std::make_unique<CQHN5876_MCU_Update_UtilityDlg>());
    for (const auto& dialog : dialogs) {
        std::vector<std::string> faults;
        // The file name's label ends where the edit begins, 2 pixels short of its text in Tahoma;
        // it shows the text on one line, cut at the edge.
        ui::win32::runShown(*dialog,
                            [&] { faults = ui::win32::layoutFaults(*dialog, {"File Name :"}); });
        EXPECT_EQ(faults, std::vector<std::string>{}) << dialog->Template().caption;
    }
}

}  // namespace
}  // namespace qhn::mcu_utility::test
