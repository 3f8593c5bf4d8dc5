/*
 * Tests how a program starts: the name taken from argv[0], and runApplication without a display,
 * with the help and version options, and with arguments that Qt would take for itself. The
 * runApplication tests steer the choice of backend through environment variables and clear the
 * application title at the end, since both belong to the process and would reach later tests.
 * Results are kept in the app objects, which outlive the dialogs shown in InitInstance.
 */
#include "ui/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "program_name.h"
#include "test_dialog.h"

namespace qhn::ui {
namespace {

TEST(ProgramName, IsTheFileNameWithoutDirectoryAndExtension) {
    // Both kinds of slash separate directories. A dot at the very start does not begin an
    // extension, or ".hidden" would leave an empty name, and a null argv[0] gives an empty one.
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
        // The dialog is a local of InitInstance, so the main window must not stay set after the
        // run; the test asks for null afterwards.
        SetMainWindow(&dialog);
        result = dialog.DoModal();
        // Read while the program is still running, to show that the title is there for
        // InitInstance to use.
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
    // A writable array, because argv takes char* and not string literals.
    char argv0[] = "/usr/bin/QHN5876_Utility";
    char* argv[] = {argv0, nullptr};
    EXPECT_EQ(runApplication(app, 1, argv), 0);
    EXPECT_EQ(app.result, kIdCancel) << "nobody uses a headless program: it is cancelled";
    EXPECT_EQ(app.title, "QHN5876_Utility");
    EXPECT_EQ(app.RegistryKey(), "Local AppWizard-Generated Applications");
    EXPECT_EQ(GetMainWindow(), nullptr);
    SetAppTitle("");
}

// --help and --version are answered before any window, also where a display is there; any other
// argument is left to the program.
TEST(RunApplication, AnswersHelpAndVersionWithoutOpeningTheWindow) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const struct {
        const char* option;
        const char* output;
    } cases[] = {
        {"--version", "QHN5876_Utility " QHN_SUITE_VERSION "\n"},
        {"--help", "usage: QHN5876_Utility\n"},
        {"-h", "usage: QHN5876_Utility\n"},
    };
    struct RecordingApp : CWinAppEx {
        bool InitInstance() override {
            ran = true;
            return false;
        }
        // Stays false unless InitInstance is called, which is how the test sees that the program
        // was not started.
        bool ran = false;
    };
    for (const auto& c : cases) {
        RecordingApp app;
        char argv0[] = "/usr/bin/QHN5876_Utility";
        std::string option = c.option;
        char* argv[] = {argv0, option.data(), nullptr};
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(runApplication(app, 2, argv), 0) << c.option;
        const std::string out = ::testing::internal::GetCapturedStdout();
        // Only the beginning is compared, so more output may follow the expected line.
        EXPECT_EQ(out.substr(0, std::string(c.output).size()), c.output) << c.option;
        EXPECT_FALSE(app.ran) << c.option;
    }
    unsetenv("QT_QPA_PLATFORM");
    SetAppTitle("");
}

#ifdef QHN_UI_TEST_QT
// The program's arguments are its own: an argument Qt would take (here one naming a platform
// plugin that does not exist, which would stop the program) does not reach Qt.
TEST(RunApplication, QtGetsNoneOfTheProgramsArguments) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    struct SelfClosingApp : CWinAppEx {
        bool InitInstance() override {
            testing::TestDialog dialog({102, "Main", 100, 50});
            // A timer without delay fires once the modal loop runs, so the dialog closes itself
            // from inside the loop.
            dialog.onInit = [&] { dialog.SetTimer(1, 0); };
            dialog.onTimer = [&](int) { dialog.EndDialog(kIdOk); };
            result = dialog.DoModal();
            return false;
        }
        int result = 0;
    } app;
    char argv0[] = "/usr/bin/QHN5876_Utility";
    char platform[] = "-platform";
    char missing[] = "no-such-platform";
    char* argv[] = {argv0, platform, missing, nullptr};
    EXPECT_EQ(runApplication(app, 3, argv), 0);
    // The result starts at 0 and kIdOk is set by onTimer, so the dialog was opened and its loop
    // ran.
    EXPECT_EQ(app.result, kIdOk);
    unsetenv("QT_QPA_PLATFORM");
    SetAppTitle("");
}
#endif

}  // namespace
}  // namespace qhn::ui
