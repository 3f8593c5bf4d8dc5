// The About box of every program in a real Qt window: the program icon shows, both lines are
// whole, every control stands at its template rectangle; a screenshot of each is saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "about_dialog.h"
#include "ui_testing/layout_check.h"
#include "ui_testing/qt_backend.h"
#include "ui_testing/screenshot.h"
#include "ui_testing/when_shown.h"

namespace qhn::shell {
namespace {

TEST(AboutBoxQt, EveryProgramShowsItsIconAndBothLinesInFull) {
    const std::filesystem::path directory(QHN_SCREENSHOT_DIR);
    std::filesystem::create_directories(directory);
    for (Program program :
         {Program::kQHN5876_Utility, Program::kQHN5876_CAN_Update_Utility,
          Program::kQHN6958_CAN_Update_Utility, Program::kQHN5876_MCU_Update_Utility,
          Program::kQHN6958_MCU_Update_Utility}) {
        const ProgramInfo& info = programInfo(program);
        SCOPED_TRACE(info.fileName);
        ui::qt::QtBackend backend;
        CAboutDlg about(info, nullptr);
        std::vector<std::string> faults{"not shown"};
        ui::qt::whenShown(about, [&] {
            faults = ui::qt::layoutFaults(about);
            EXPECT_TRUE(ui::qt::saveScreenshot(
                about, (directory / (std::string("About_") + info.fileName + ".png")).string()));
        });
        about.DoModal();
        EXPECT_EQ(faults, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace qhn::shell

int main(int argc, char** argv) {
    // Test discovery runs this program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
