#include "dialog_shell/shell_dialog.h"

#include <gtest/gtest.h>

#include "about_dialog.h"
#include "dialog_shell/shell_app.h"
#include "program_icon.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::shell {
namespace {

using ui::headless::DialogDriver;
using ui::headless::Session;

// Has no controls of its own, so what the tests see comes from ShellDialog. The caption and size
// are those of this template, not read from the program table.
const ui::DialogTemplate kMainTemplate{
    102,
    "QHN6958_MCU_Update_Utility",
    325,
    124,
    "MS Shell Dlg",
    8,
    ui::DialogStyle::Caption | ui::DialogStyle::SystemMenu | ui::DialogStyle::MinimizeBox,
    {}};

// The smallest usable main dialog. It is default-constructible because ShellApp creates its
// MainDialog without arguments.
class MainDialog : public ShellDialog {
  public:
    MainDialog() : ShellDialog(Program::kQHN6958_MCU_Update_Utility, kMainTemplate) {}
};

TEST(ShellDialog, AddsTheAboutEntryAndSetsTheIcon) {
    Session session;
    MainDialog dialog;
    DialogDriver user(session, dialog);
    user.open();
    const ui::SystemMenu* menu = dialog.GetSystemMenu();
    ASSERT_NE(menu, nullptr);
    // The size is asserted before indexing. The two entries are the separator and the About
    // command, in the order OnInitDialog appends them.
    ASSERT_EQ(menu->Entries().size(), 2u);
    EXPECT_TRUE(menu->Entries()[0].separator);
    EXPECT_EQ(menu->Entries()[1].command, kAboutCommand);
    EXPECT_EQ(menu->Entries()[1].text, "&About QHN6958_MCU_Update_Utility...");
    // Compares pointers, not pixels: programIcon returns the same object on each call, so both
    // sizes and the drag icon must be that one.
    EXPECT_EQ(dialog.GetIcon(true), programIcon());
    EXPECT_EQ(dialog.GetIcon(false), programIcon());
    EXPECT_EQ(dialog.OnQueryDragIcon(), programIcon());
}

TEST(ShellDialog, AboutCommandIgnoresTheLowFourBitsAndShowsTheProgramTexts) {
    Session session;
    MainDialog dialog;
    DialogDriver user(session, dialog);
    user.open();
    std::string caption;
    std::string firstLine;
    std::string notice;
    std::shared_ptr<const ui::Icon> icon;
    // Queued before the command is sent, because systemCommand does not return until the modal
    // About box has closed. The callback copies the texts out while the box exists and then ends
    // it; the checks follow afterwards on the copies.
    session.whenIdle([&] {
        ui::CDialog* about = session.activeDialog();
        ASSERT_NE(about, &dialog);
        caption = about->GetWindowText();
        firstLine = about->GetDlgItem(kAboutFirstLineId).GetWindowText();
        notice = about->GetDlgItem(kAboutNoticeId).GetWindowText();
        icon = about->Item<ui::IconControl>(kAboutIconId).GetIcon();
        about->EndDialog(ui::kIdOk);
    });
    // Sends 0x0013, which OnSysCommand masks back to 0x0010.
    user.systemCommand(kAboutCommand | 0x3);
    EXPECT_EQ(caption, "About QHN6958_MCU_Update_Utility");
    EXPECT_EQ(firstLine, "QHN6958_MCU_Update_Utility, Version 1.1 x64");
    // The notice ends with the release date, and a date such as 2017/09/06 is ten characters long.
    EXPECT_EQ(notice.substr(notice.size() - 10), "2017/09/06");
    EXPECT_EQ(icon, programIcon());
    EXPECT_FALSE(user.ended()) << "closing the About box leaves the main dialog open";
}

TEST(ShellDialog, PaintsTheIconCentredOnlyWhenMinimised) {
    Session session;
    MainDialog dialog;
    DialogDriver user(session, dialog);
    user.open();
    // While the window is not minimised, OnPaint leaves the work to the base class, which draws
    // nothing here.
    EXPECT_TRUE(user.paint().empty());
    user.systemCommand(ui::kScMinimize);
    const auto painted = user.paint();
    // Two operations are recorded: the background erase comes first, so index 1 is the icon.
    ASSERT_EQ(painted.size(), 2u);
    const ui::Rect client = dialog.GetClientRect();
    EXPECT_EQ(painted[1].x, (client.width() - ui::kSystemIconSize.width + 1) / 2);
    EXPECT_EQ(painted[1].y, (client.height() - ui::kSystemIconSize.height + 1) / 2);
}

TEST(ShellApp, RecordsTheSettingsRootAndEndsWhenTheDialogCloses) {
    Session session;
    ShellApp<MainDialog> app;
    // InitInstance runs the whole dialog and returns false even on success, since the program has
    // nothing left to do once the dialog has closed.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.RegistryKey(), "Local AppWizard-Generated Applications");
    // The pointer must be cleared, because the dialog it referred to was local to InitInstance.
    EXPECT_EQ(ui::GetMainWindow(), nullptr);
}

// F1 asks for help, in the main window and in the About box over it alike: the program has no
// help file, and a box says so under the application title.
TEST(ShellApp, HelpSaysThereIsNoHelpFileFromEveryWindow) {
    Session session;
    ui::SetAppTitle("QHN6958_MCU_Update_Utility");
    std::vector<std::string> askedIn;
    const auto pressF1 = [&] {
        ui::CDialog* active = session.activeDialog();
        ASSERT_NE(active, nullptr);
        askedIn.push_back(active->GetWindowText());
        EXPECT_TRUE(DialogDriver(session, *active).pressF1());
    };
    session.whenIdle(pressF1);
    session.whenIdle(
        [&] { DialogDriver(session, *session.activeDialog()).systemCommand(kAboutCommand); });
    session.whenIdle(pressF1);  // in the About box, whose loop takes this step
    ShellApp<MainDialog> app;
    app.InitInstance();
    ui::SetAppTitle("");
    EXPECT_EQ(askedIn, (std::vector<std::string>{"QHN6958_MCU_Update_Utility",
                                                 "About QHN6958_MCU_Update_Utility"}));
    const auto shown = session.shown();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& box : shown) {
        EXPECT_EQ(box.caption, "QHN6958_MCU_Update_Utility");
        EXPECT_EQ(box.text, ui::kNoHelpText);
    }
}

// What each program shows of its own: captions, the About box's lines and the menu entry.
TEST(ProgramInfo, EveryProgramShowsItsOwnTexts) {
    struct Texts {
        Program program;
        const char* mainCaption;
        const char* aboutCaption;
        const char* aboutFirstLine;
        const char* aboutMenuText;
    };
    // Written out in full rather than built from the table, so a changed row shows up. The QHN6958
    // CAN program is the irregular one: its captions use spaces and end in x64, while its menu
    // entry keeps the underscores.
    const Texts expected[] = {
        {Program::kQHN5876_Utility, "QHN5876_Utility", "About QHN5876_Utility",
         "QHN5876_Utility, Version 1.0 x64", "&About QHN5876_Utility..."},
        {Program::kQHN5876_CAN_Update_Utility, "QHN5876_CAN_Update_Utility",
         "About QHN5876_CAN_Update_Utility", "QHN5876_CAN_Update_Utility, Version 1.0 x64",
         "&About QHN5876_CAN_Update_Utility..."},
        {Program::kQHN6958_CAN_Update_Utility, "QHN6958 CAN Update Utility x64",
         "About QHN6958 CAN Update Utility x64", "QHN6958 CAN Update Utility, Version 1.0 x64",
         "&About QHN6958_CAN_Update_Utility..."},
        {Program::kQHN5876_MCU_Update_Utility, "QHN5876_MCU_Update_Utility",
         "About QHN5876_MCU_Update_Utility", "QHN5876_MCU_Update_Utility, Version 1.0 x64",
         "&About QHN5876_MCU_Update_Utility..."},
        {Program::kQHN6958_MCU_Update_Utility, "QHN6958_MCU_Update_Utility",
         "About QHN6958_MCU_Update_Utility", "QHN6958_MCU_Update_Utility, Version 1.1 x64",
         "&About QHN6958_MCU_Update_Utility..."},
    };
    for (const Texts& texts : expected) {
        const ProgramInfo& info = programInfo(texts.program);
        SCOPED_TRACE(info.fileName);
        EXPECT_STREQ(info.mainCaption, texts.mainCaption);
        EXPECT_STREQ(info.aboutCaption, texts.aboutCaption);
        EXPECT_EQ(aboutFirstLine(info), texts.aboutFirstLine);
        EXPECT_STREQ(info.aboutMenuText, texts.aboutMenuText);
        EXPECT_NE(aboutNotice(info).find(info.aboutDate), std::string::npos);
    }
}

}  // namespace
}  // namespace qhn::shell
