/*
 * Runs the application object from start to end with an image its build rejects, to show that the
 * rejection ends the program and not just the load. The user's actions are queued beforehand
 * because InitInstance returns only once the dialog has closed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "utility_fixture.h"

namespace qhn::mcu_utility::test {
namespace {

using fake::Call;
using ::testing::ElementsAre;

TEST(Program, ImageOfTheOtherModelEndsTheProgram) {
    fake::FakeMcuUpdate library;
    library.version = "QH587103";
    ui::headless::Session session;
    session.answerFileDialog("/images/QH587103.BIN");
    // The active dialog is looked up when the step runs, since none exists yet when it is queued.
    session.whenIdle(
        [&] { ui::headless::DialogDriver(session, *session.activeDialog()).click(kBrowseButton); });
    // Should the warning not end the program, a second step would find the dialog still open.
    bool stillOpenAfterWarning = false;
    session.whenIdle([&] { stillOpenAfterWarning = true; });

    CQHN6958_MCU_Update_UtilityApp app;
    EXPECT_FALSE(app.InitInstance());

    EXPECT_FALSE(stillOpenAfterWarning);
    EXPECT_THAT(session.messageTexts(), ElementsAre("Warning!!! This is not a correct file!!!"));
    EXPECT_THAT(library.calls(), ElementsAre(Call::kGetDllVersion, Call::kConnect,
                                             Call::kLoadBinFile, Call::kDisconnect));
}

}  // namespace
}  // namespace qhn::mcu_utility::test
