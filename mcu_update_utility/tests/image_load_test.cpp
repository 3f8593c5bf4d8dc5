/*
 * Drives the utility's file-choosing step against the fake library. A queued answer stands for the
 * user's file choice, a click on the browse button makes the dialog load that path, and the tests
 * then compare the library's log with what the dialog shows. The fixture tests keep one dialog
 * open with a good image already loaded, so a cancel or a failure is judged against existing
 * texts. The last test builds its own library, session and dialog for each row, since a rejected
 * image ends the dialog.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "utility_fixture.h"

namespace qhn::mcu_utility::test {
namespace {

using fake::Call;
using ::testing::ElementsAre;
using ui::headless::Shown;

using Loading = UtilityFixture;

TEST_F(Loading, GoodImageShowsPathAndVersionAndEnablesUpdate) {
    openWithImage();
    const auto shown = session.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Shown::Kind::FileDialog);
    EXPECT_EQ(shown[0].text, "BIN Files (*.BIN)|*.BIN");
    EXPECT_EQ(library.loadedPath(), kImagePath);
    EXPECT_EQ(library.versionSize(), 11u);
    EXPECT_EQ(user.text(kFileEdit), kImagePath);
    EXPECT_EQ(user.text(kVersionEdit), "QH695103");
    EXPECT_TRUE(user.enabled(kBrowseButton));
    EXPECT_TRUE(user.enabled(kUpdateButton));
}

TEST_F(Loading, CancelledFileDialogChangesNothing) {
    openWithImage();
    // The log is copied because calls() returns a reference to the live list, which would compare
    // equal to itself whatever happened.
    const std::vector<Call> callsBefore = library.calls();
    session.answerFileDialog(std::nullopt);
    user.click(kBrowseButton);
    EXPECT_EQ(library.calls(), callsBefore);
    EXPECT_EQ(user.text(kFileEdit), kImagePath);
    EXPECT_EQ(user.text(kVersionEdit), "QH695103");
    EXPECT_TRUE(user.enabled(kUpdateButton));
    EXPECT_TRUE(session.messageTexts().empty());
}

TEST_F(Loading, FailedLoadDisablesUpdateAndKeepsTheEarlierTexts) {
    openWithImage();
    // Occurrence 1 is the second load, as openWithImage already made the first. Status 0 counts as
    // a failure for this function, unlike the -1 that fail() uses by default.
    library.fail(Call::kLoadBinFile, 1, 0);
    load("/images/missing.BIN");
    EXPECT_THAT(session.messageTexts(), ElementsAre("Load bin file is failed."));
    EXPECT_TRUE(user.enabled(kBrowseButton));
    EXPECT_FALSE(user.enabled(kUpdateButton));
    EXPECT_EQ(user.text(kFileEdit), kImagePath);
    EXPECT_EQ(user.text(kVersionEdit), "QH695103");
}

// Each build accepts only images whose version starts with its own model tag; any other image
// ends the program after the warning, which disconnects the library.
struct TagCase {
    const char* build;
    std::function<std::unique_ptr<CMcuUpdateDlg>()> makeDialog;
    const char* caption;
    const char* version;
    bool accepted;
};

// The rows show that the tag is longer than four characters: "QH695103" passes the first build
// while "QH69" is rejected, as is an empty version. Each version accepted by one build is also
// tried, by model, against the other.
const TagCase kTagCases[] = {
    {"QHN6958", [] { return std::make_unique<CQHN6958_MCU_Update_UtilityDlg>(); },
     "QHN6958_MCU_Update_Utility", "QH695103", true},
    {"QHN6958", [] { return std::make_unique<CQHN6958_MCU_Update_UtilityDlg>(); },
     "QHN6958_MCU_Update_Utility", "QH587103", false},
    {"QHN6958", [] { return std::make_unique<CQHN6958_MCU_Update_UtilityDlg>(); },
     "QHN6958_MCU_Update_Utility", "QH69", false},
    {"QHN6958", [] { return std::make_unique<CQHN6958_MCU_Update_UtilityDlg>(); },
     "QHN6958_MCU_Update_Utility", "", false},
    {"QHN5876", [] { return std::make_unique<CQHN5876_MCU_Update_UtilityDlg>(); },
     "QHN5876_MCU_Update_Utility", "QH587200", true},
    {"QHN5876", [] { return std::make_unique<CQHN5876_MCU_Update_UtilityDlg>(); },
     "QHN5876_MCU_Update_Utility", "QH695103", false},
};

TEST(ModelTag, EachBuildAcceptsOnlyItsOwnModel) {
    for (const TagCase& tagCase : kTagCases) {
        SCOPED_TRACE(std::string(tagCase.build) + " loading version \"" + tagCase.version + "\"");
        // The library is declared before the dialog so that it is destroyed after it; the dialog
        // still calls the library while it is torn down.
        fake::FakeMcuUpdate library;
        library.version = tagCase.version;
        ui::headless::Session session;
        const auto dialog = tagCase.makeDialog();
        ui::headless::DialogDriver user(session, *dialog);
        user.open();
        EXPECT_EQ(dialog->GetWindowText(), tagCase.caption);
        // The answer must be queued before the click, which opens the file dialog and consumes it.
        session.answerFileDialog("/images/image.BIN");
        user.click(kBrowseButton);
        if (tagCase.accepted) {
            EXPECT_TRUE(session.messageTexts().empty());
            EXPECT_EQ(user.text(kVersionEdit), tagCase.version);
            EXPECT_TRUE(user.enabled(kUpdateButton));
        } else {
            EXPECT_THAT(session.messageTexts(),
                        ElementsAre("Warning!!! This is not a correct file!!!"));
            EXPECT_TRUE(user.ended());
            EXPECT_EQ(user.result(), ui::kIdCancel);
            EXPECT_FALSE(user.isOpen());
            // Disconnecting must be the last call, so nothing may reach the library after the
            // warning.
            EXPECT_EQ(library.calls().back(), Call::kDisconnect);
        }
    }
}

}  // namespace
}  // namespace qhn::mcu_utility::test
