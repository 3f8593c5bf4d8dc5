// Both builds of the CAN update utility as Windows shows them: every text fits its control in
// the dialog font (run under Wine with the Windows dialog font's metrics).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "program_classes.h"
#include "ui_testing/checks_win32.h"

namespace qhn::can_utility::test {
namespace {

TEST(CanUpdateLayoutWin32, EveryTextFitsItsControlInBothBuilds) {
    std::vector<std::unique_ptr<CCanUpdateDlg>> dialogs;
    dialogs.push_back(std::make_unique<CQHN5876_CAN_Update_UtilityDlg>());
    dialogs.push_back(std::make_unique<CQHN6958_CAN_Update_UtilityDlg>());
    for (const auto& dialog : dialogs) {
        std::vector<std::string> faults;
        ui::win32::runShown(*dialog, [&] { faults = ui::win32::layoutFaults(*dialog); });
        EXPECT_EQ(faults, std::vector<std::string>{}) << dialog->Template().caption;
    }
}

}  // namespace
}  // namespace qhn::can_utility::test
