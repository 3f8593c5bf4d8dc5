#include "ui/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "test_dialog.h"
#include "ui/program_name.h"

namespace qhn::ui {
namespace {

TEST(ProgramName, IsTheFileNameWithoutDirectoryAndExtension) {
    const struct {
        const char* argv0;
        const char* name;
    } cases[] = {
        {"/opt/tools/QHN5876_Utility", "QHN5876_Utility"},
        {"C:\\Tools\\QHN6958_MCU_Update_Utility.exe", "QHN6958_MCU_Update_Utility"},
        {"./QHN5876_CAN_Update_Utility", "QHN5876_CAN_Update_Utility"},
        {".hidden", ".hidden"},
        {nullptr, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(detail::programName(c.argv0), c.name);
}

class ShellApp : public CWinAppEx {
  public:
    bool InitInstance() override {
        SetRegistryKey("Local AppWizard-Generated Applications");
        testing::TestDialog dialog({102, "Main", 100, 50});
        SetMainWindow(&dialog);
        result = dialog.DoModal();
        title = AppTitle();
        return false;
    }
    int result = 0;
    std::string title;
};

TEST(RunApplication, HeadlessRunsInitInstanceWithTheProgramNameAsTitle) {
    // No display of any kind: the program must take the headless backend.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        unsetenv(variable);
    ShellApp app;
    char argv0[] = "/usr/bin/QHN5876_Utility";
    char* argv[] = {argv0, nullptr};
    EXPECT_EQ(runApplication(app, 1, argv), 0);
    EXPECT_EQ(app.result, kIdCancel) << "nobody uses a headless program: it is cancelled";
    EXPECT_EQ(app.title, "QHN5876_Utility");
    EXPECT_EQ(app.RegistryKey(), "Local AppWizard-Generated Applications");
    EXPECT_EQ(GetMainWindow(), nullptr);
    SetAppTitle("");
}

}  // namespace
}  // namespace qhn::ui
