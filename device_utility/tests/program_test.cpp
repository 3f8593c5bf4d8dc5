// The whole program as its application object runs it: the main window opens over the device,
// Config 1 fills, and the device is disconnected when the window closes.

#include "program_classes.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

TEST(UtilityProgram, RunsTheMainWindowOverTheDeviceAndDisconnectsOnExit) {
    QHN5876Sim_Reset();
    ui::headless::Session session;
    std::string caption;
    std::string mcuVersion;
    session.whenIdle([&] {
        ui::CDialog* dialog = session.activeDialog();
        ASSERT_NE(dialog, nullptr);
        caption = dialog->GetWindowText();
        session.advance(1500);
        auto* main = dynamic_cast<CQHN5876_UtilityDlg*>(dialog);
        ASSERT_NE(main, nullptr);
        mcuVersion = main->Page(PageIndex::kConfig1).GetDlgItem(kMcuVersionEdit).GetWindowText();
    });
    CQHN5876_UtilityApp app;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(caption, "QHN5876_Utility");
    EXPECT_EQ(mcuVersion, "QH587R07");
    EXPECT_EQ(QHN5876Sim_CallCount("Connect"), 1);
    EXPECT_EQ(QHN5876Sim_CallCount("Disconnect"), 1);
    EXPECT_EQ(ui::GetMainWindow(), nullptr);
}

}  // namespace
}  // namespace qhn::device_utility::test
