/*
 * Checks what the load button does with good, wrong, unreadable and unchosen files. Each test
 * connects first, since loading is enabled only then, and compares message boxes, texts, button
 * state and library calls. The cases separate two kinds of refusal: a failed load leaves the
 * dialog open, a wrong model tag closes it.
 */
#include "utility_fixture.h"

namespace qhn::can_utility::test {
namespace {

using ImageLoadTest = UtilityFixture;

constexpr const char* kWarning = "Warning!!! This is not a correct file!!!";

// The tag must be the first five bytes, in the same case. "ZC264" alone passes, "ZC26" fails on
// its fifth byte, and "XZC264" fails because the tag starts one byte late.
TEST_F(ImageLoadTest, OnlyTheModelTagZC264IsAcceptedAnyOtherEndsTheProgram) {
    struct Case {
        const char* version;
        bool accepted;
    };
    const Case cases[] = {
        {"ZC264_5876", true},  {"ZC264", true}, {"ZC265_5876", false},
        {"zc264_5876", false}, {"ZC26", false}, {"XZC264", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string path = writeImage(c.version);
        UtilityBench bench;
        ASSERT_TRUE(bench.connect());
        std::string pathWhileWarning;
        // The path is read while the warning is up, because a wrong file closes the dialog as soon
        // as the box is answered.
        bench.session.answerMessageBox(ui::kIdOk, [&] {
            pathWhileWarning = bench.dialog.GetDlgItem(kImagePathEdit).GetWindowText();
        });
        ASSERT_TRUE(bench.load(path));

        if (c.accepted) {
            EXPECT_TRUE(bench.session.messageTexts().empty());
            EXPECT_FALSE(bench.user.ended());
            EXPECT_EQ(bench.user.text(kImagePathEdit), path);
            EXPECT_EQ(bench.user.text(kImageVersionEdit), c.version);
            EXPECT_EQ(bench.buttons(), kLoaded);
        } else {
            EXPECT_EQ(bench.session.messageTexts(), std::vector<std::string>{kWarning});
            EXPECT_EQ(pathWhileWarning, path) << "the path shows before the warning";
            EXPECT_TRUE(bench.user.ended());
            EXPECT_EQ(bench.user.result(), ui::kIdCancel);
            // Closing the dialog runs OnDestroy, whose disconnect is the last library call.
            EXPECT_EQ(lastLibraryCall(), "CAN_Update_Disconnect() -> 1");
        }
    }
}

TEST_F(ImageLoadTest, RejectedLoadKeepsThePreviousImageTexts) {
    struct Case {
        const char* name;
        bool brokenFile;  // else the library fails the call on a valid file
    };
    const Case cases[] = {{"broken file", true}, {"library failure", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string first = writeImage(kGoodVersion);
        // "ZC264_NEW" carries the right tag and would be accepted, so in that case only the forced
        // failure can cause the refusal.
        const std::string second = c.brokenFile ? writeFile("broken.BIN", "QCAN but nothing else")
                                                : writeImage("ZC264_NEW");
        UtilityBench bench;
        ASSERT_TRUE(bench.connect());
        ASSERT_TRUE(bench.load(first));
        // Set after the first load, which has to succeed to leave texts worth keeping.
        if (!c.brokenFile) CAN_Sim_FailCalls(CAN_SIM_LOAD_BIN_FILE, 1);

        ASSERT_TRUE(bench.load(second));
        EXPECT_EQ(bench.session.messageTexts(), std::vector<std::string>{"Load bin file failed."});
        EXPECT_EQ(bench.user.text(kImagePathEdit), first);
        EXPECT_EQ(bench.user.text(kImageVersionEdit), kGoodVersion);
        // OnLoad returns before touching the buttons, so Update stays enabled from the first load.
        EXPECT_EQ(bench.buttons(), kLoaded);
        EXPECT_FALSE(bench.user.ended());
    }
}

TEST_F(ImageLoadTest, CancelledFileDialogCallsNothing) {
    UtilityBench bench;
    ASSERT_TRUE(bench.connect());
    // Counted after connecting, so that only calls made by the load button would change it.
    const int callsBefore = CAN_Sim_CallCount();
    ASSERT_TRUE(bench.user.click(kLoadButton));  // no answer queued: the dialog is cancelled
    const auto shown = bench.session.shown();
    // A single entry also shows that cancelling brings up no message box.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, ui::headless::Shown::Kind::FileDialog);
    EXPECT_EQ(shown[0].text, "BIN Files (*.BIN)|*.BIN");
    EXPECT_EQ(CAN_Sim_CallCount(), callsBefore);
    EXPECT_EQ(bench.buttons(), kConnected);
}

}  // namespace
}  // namespace qhn::can_utility::test
