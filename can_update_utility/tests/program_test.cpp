/*
 * Runs each application object in a headless session and checks what its dialog shows and which
 * library calls it leaves behind. Because InitInstance holds control while the modal dialog is
 * open, the texts are copied out by an idle callback and compared after it returns.
 */
#include <functional>
#include <memory>

#include "utility_fixture.h"

namespace qhn::can_utility::test {
namespace {

// Both programs: their application runs the build's dialog modally, which connects the library
// version at start and disconnects the library when it closes.
TEST(CanUpdatePrograms, EachBuildRunsItsOwnDialogAndDisconnectsOnExit) {
    struct Case {
        const char* caption;
        const char* loadButton;
        std::function<std::unique_ptr<ui::CWinAppEx>()> makeApp;
    };
    const Case cases[] = {
        {"QHN5876_CAN_Update_Utility", "...",
         [] { return std::make_unique<CQHN5876_CAN_Update_UtilityApp>(); }},
        {"QHN6958 CAN Update Utility x64", "Load File",
         [] { return std::make_unique<CQHN6958_CAN_Update_UtilityApp>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        CAN_Sim_Reset();
        ui::headless::Session session;
        std::string caption;
        std::string loadButton;
        std::string libraryVersion;
        // Registered before InitInstance, which would otherwise leave no chance to look at the
        // open dialog.
        session.whenIdle([&] {
            ui::CDialog* dialog = session.activeDialog();
            // A failed ASSERT returns from the lambda only; the copied texts then stay empty and
            // the comparisons below fail too.
            ASSERT_NE(dialog, nullptr);
            caption = dialog->GetWindowText();
            loadButton = dialog->GetDlgItem(kLoadButton).GetWindowText();
            libraryVersion = dialog->GetDlgItem(kLibraryVersionEdit).GetWindowText();
        });
        const std::unique_ptr<ui::CWinAppEx> app = c.makeApp();
        EXPECT_FALSE(app->InitInstance());
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(loadButton, c.loadButton);
        EXPECT_EQ(libraryVersion, "DLL ver : 1.2");
        // The whole log is compared, so an extra call fails the case just as a forgotten
        // disconnect does.
        EXPECT_EQ(libraryCalls(),
                  (std::vector<std::string>{"CAN_Update_Get_DLL_Version(&1, &2) -> 1",
                                            "CAN_Update_Disconnect() -> 1"}));
    }
}

}  // namespace
}  // namespace qhn::can_utility::test
