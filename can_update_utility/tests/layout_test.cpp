// Both builds' layouts on every backend built: the window as its template says (title, size in
// pixels of the dialog font, every control at its rectangle, texts whole), and a picture of each
// for the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "can_update/can_update_sim_control.h"
#include "program_classes.h"
#include "ui_testing/test_backends.h"

namespace qhn::can_utility::test {
namespace {

template <typename Backend>
class CanUpdateLayout : public ::testing::Test {
  protected:
    Backend backend;
};
TYPED_TEST_SUITE(CanUpdateLayout, ui::TestBackends, ui::TestBackendName);

TYPED_TEST(CanUpdateLayout, BothBuildsLookAsTheirTemplatesSay) {
    const struct {
        const char* program;
        std::function<std::unique_ptr<CCanUpdateDlg>()> makeDialog;
    } builds[] = {
        {"QHN5876_CAN_Update_Utility",
         [] { return std::make_unique<CQHN5876_CAN_Update_UtilityDlg>(); }},
        {"QHN6958_CAN_Update_Utility",
         [] { return std::make_unique<CQHN6958_CAN_Update_UtilityDlg>(); }},
    };
    std::filesystem::create_directories(QHN_SCREENSHOT_DIR);
    auto& shown = this->backend;
    for (const auto& build : builds) {
        SCOPED_TRACE(build.program);
        CAN_Sim_Reset();
        const std::unique_ptr<CCanUpdateDlg> dialog = build.makeDialog();
        bool checked = false;
        shown.runShown(*dialog, [&] {
            checked = true;
            EXPECT_EQ(shown.caption(*dialog), dialog->Template().caption);
            EXPECT_EQ(shown.clientSize(*dialog), shown.templateSize(*dialog));
            EXPECT_EQ(shown.layoutFaults(*dialog), std::vector<std::string>{});
            EXPECT_TRUE(shown.saveScreenshot(
                *dialog, std::string(QHN_SCREENSHOT_DIR) + "/" + build.program));
        });
        EXPECT_TRUE(checked) << "the window was shown";
    }
}

}  // namespace
}  // namespace qhn::can_utility::test
