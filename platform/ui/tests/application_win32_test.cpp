// runApplication as programs get it on Windows: always the Win32 backend, real windows.
#include <gtest/gtest.h>

#include "backend.h"
#include "test_dialog.h"
#include "ui/application.h"
// After the framework's headers: <windows.h> renames some calls to their narrow form.
#include "win32/win32_backend.h"

namespace qhn::ui {
namespace {

class OneDialogApp : public CWinAppEx {
  public:
    bool InitInstance() override {
        onWin32 = dynamic_cast<win32::Win32Backend*>(detail::currentBackend()) != nullptr;
        testing::TestDialog dialog(testing::allKindsTemplate());
        dialog.onInit = [&] { dialog.SetTimer(1, 0); };
        dialog.onTimer = [&](int) {
            shown = IsWindowVisible(win32::Win32Backend::windowOf(*dialog.core())) != FALSE;
            dialog.EndDialog(kIdOk);
        };
        result = dialog.DoModal();
        return true;
    }
    bool onWin32 = false;
    bool shown = false;
    int result = 0;
};

TEST(Win32Application, RunsInitInstanceWithRealWindows) {
    char program[] = "C:\\tools\\QHN6958_MCU_Update_Utility.exe";
    char* argv[] = {program, nullptr};
    OneDialogApp app;
    EXPECT_EQ(runApplication(app, 1, argv), 0);
    EXPECT_TRUE(app.onWin32);
    EXPECT_TRUE(app.shown);
    EXPECT_EQ(app.result, kIdOk);
    EXPECT_EQ(AppTitle(), "QHN6958_MCU_Update_Utility");
    EXPECT_EQ(detail::currentBackend(), nullptr) << "the backend lives as long as the program";
}

}  // namespace
}  // namespace qhn::ui
