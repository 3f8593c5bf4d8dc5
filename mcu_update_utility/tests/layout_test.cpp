// Both builds' main dialogs on every backend built: the window as its template says (title, size,
// every control at its rectangle, texts whole), and a picture of each saved under the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fake_mcu_update.h"
#include "mcu_update_utility/program_classes.h"
#include "ui_testing/test_backends.h"

namespace qhn::mcu_utility::test {
namespace {

// The file name's label ends where the edit begins, 2 pixels short of its text in Tahoma; it
// shows the text on one line, cut at the edge.
const std::set<std::string> kShortOfRoomOnWindows = {"File Name :"};

template <typename Backend>
class McuUpdateLayout : public ::testing::Test {
  protected:
    fake::FakeMcuUpdate library;  // the dialogs ask for the library's version as they open
    Backend backend;
};
TYPED_TEST_SUITE(McuUpdateLayout, ui::TestBackends, ui::TestBackendName);

TYPED_TEST(McuUpdateLayout, BothBuildsLookAsTheirTemplatesSay) {
    const struct {
        const char* program;
        std::function<std::unique_ptr<CMcuUpdateDlg>()> makeDialog;
    } builds[] = {
        {"QHN6958_MCU_Update_Utility",
         [] { return std::make_unique<CQHN6958_MCU_Update_UtilityDlg>(); }},
        {"QHN5876_MCU_Update_Utility",
         [] { return std::make_unique<CQHN5876_MCU_Update_UtilityDlg>(); }},
    };
    std::filesystem::create_directories(QHN_SCREENSHOT_DIR);
    auto& shown = this->backend;
    for (const auto& build : builds) {
        SCOPED_TRACE(build.program);
        const std::unique_ptr<CMcuUpdateDlg> dialog = build.makeDialog();
        bool checked = false;
        shown.runShown(*dialog, [&] {
            checked = true;
            EXPECT_EQ(shown.caption(*dialog), build.program);
            EXPECT_EQ(shown.clientSize(*dialog), shown.templateSize(*dialog));
            EXPECT_EQ(shown.layoutFaults(*dialog, kShortOfRoomOnWindows),
                      std::vector<std::string>{});
            EXPECT_TRUE(shown.saveScreenshot(
                *dialog, std::string(QHN_SCREENSHOT_DIR) + "/" + build.program));
        });
        EXPECT_TRUE(checked) << "the window was shown";
    }
}

}  // namespace
}  // namespace qhn::mcu_utility::test
