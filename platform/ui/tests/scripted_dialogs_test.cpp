/*
 * Drives a dialog without a screen: a headless session holds answers prepared by the test, and
 * each message box or file dialog takes the next one and is logged. Answers must be queued before
 * the call that uses them, because that call returns with the result. Time moves when the test
 * advances the session.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "test_dialog.h"
#include "ui/application.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::ui {
namespace {

using headless::Shown;
using testing::TestDialog;

const DialogTemplate kEmpty{301, "Owner", 100, 50};

class ScriptedDialogsTest : public ::testing::Test {
  protected:
    // The driver works on the session and the dialog, so both are declared before it and outlive
    // it. The title is set before the dialog opens.
    ScriptedDialogsTest() : driver(session, dialog) {
        SetAppTitle("QHN6958_MCU_Update_Utility");
        driver.open();
    }
    // The title belongs to the application and not to this fixture, so it is emptied for the tests
    // that follow.
    ~ScriptedDialogsTest() override { SetAppTitle(""); }

    headless::Session session;
    TestDialog dialog{kEmpty};
    headless::DialogDriver driver;
};

TEST_F(ScriptedDialogsTest, MessageBoxesTakeScriptedAnswersInOrderThenOkAndAreLogged) {
    session.answerMessageBox(kIdCancel);
    session.answerMessageBox(kIdNo);
    // An empty caption is replaced by the application's title, as the log below shows.
    EXPECT_EQ(dialog.MessageBox("first", "", MessageBoxType::OkCancel), kIdCancel);
    EXPECT_EQ(dialog.MessageBox("second", "Question", MessageBoxType::YesNo), kIdNo);
    EXPECT_EQ(dialog.MessageBox("third"), kIdOk);
    EXPECT_EQ(ShowMessageBox("fourth"), kIdOk);

    const std::vector<Shown> shown = session.shown();
    ASSERT_EQ(shown.size(), 4u);
    const struct {
        const char* caption;
        const char* text;
        int result;
    } expected[] = {
        {"QHN6958_MCU_Update_Utility", "first", kIdCancel},
        {"Question", "second", kIdNo},
        {"QHN6958_MCU_Update_Utility", "third", kIdOk},
        {"QHN6958_MCU_Update_Utility", "fourth", kIdOk},
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].kind, Shown::Kind::MessageBox);
        EXPECT_EQ(shown[i].caption, expected[i].caption);
        EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_EQ(shown[i].result, expected[i].result);
    }
    // Clearing the log empties messageTexts as well.
    session.clearShown();
    EXPECT_TRUE(session.messageTexts().empty());
}

TEST_F(ScriptedDialogsTest, WhileAMessageBoxIsOpenItsScriptMayLetTimersRun) {
    int ticks = 0;
    dialog.onTimer = [&](int) { ++ticks; };
    dialog.SetTimer(1, 100);
    // The script runs while the box is open: advancing 250 ms passes the 100 ms timer at 100 and
    // 200, hence two ticks.
    session.answerMessageBox(kIdOk, [&] { session.advance(250); });
    dialog.MessageBox("Get all data finished.");
    EXPECT_EQ(ticks, 2);
}

TEST_F(ScriptedDialogsTest, FileDialogsTakeScriptedPathsThenCancelAndLogTheFilter) {
    session.answerFileDialog(std::string("/images/QH695.BIN"));
    session.answerFileDialog(std::nullopt);
    const std::string filter = "BIN Files (*.BIN)|*.BIN";
    EXPECT_EQ(dialog.OpenFileDialog(filter), std::optional<std::string>("/images/QH695.BIN"));
    EXPECT_EQ(dialog.OpenFileDialog(filter), std::nullopt);
    // No answer is left for this call, which gives the same result as the scripted cancel before
    // it.
    EXPECT_EQ(dialog.OpenFileDialog(filter), std::nullopt);

    const std::vector<Shown> shown = session.shown();
    ASSERT_EQ(shown.size(), 3u);
    for (const Shown& entry : shown) {
        EXPECT_EQ(entry.kind, Shown::Kind::FileDialog);
        EXPECT_EQ(entry.text, filter);
    }
    EXPECT_EQ(shown[0].path, std::optional<std::string>("/images/QH695.BIN"));
    EXPECT_FALSE(shown[1].path);
}

}  // namespace
}  // namespace qhn::ui
