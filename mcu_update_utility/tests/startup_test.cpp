/*
 * Opens the main dialog with a working and with a failing connection and checks the state the user
 * meets before choosing a file. Failures are scripted before the dialog opens, because opening it
 * is what asks for the version and connects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/application.h"
#include "utility_fixture.h"

namespace qhn::mcu_utility::test {
namespace {

using fake::Call;
using ::testing::ElementsAre;

using StartUp = UtilityFixture;

TEST_F(StartUp, ShowsTheLibraryVersionConnectsAndOffersOnlyTheFileButton) {
    user.open();
    EXPECT_THAT(library.calls(), ElementsAre(Call::kGetDllVersion, Call::kConnect));
    EXPECT_EQ(user.text(kDllVersionEdit), "DLL ver : 1.1");
    EXPECT_TRUE(user.enabled(kBrowseButton));
    EXPECT_FALSE(user.enabled(kUpdateButton));
    EXPECT_EQ(user.control(kCheckBox).checked, 0);
    // With a range of 0 to 100, a bar's position equals the percentage in its label.
    for (int bar : {kPhaseBar, kUpdateBar, kCheckBar}) {
        EXPECT_EQ(user.control(bar).lower, 0);
        EXPECT_EQ(user.control(bar).upper, 100);
    }
    EXPECT_TRUE(session.messageTexts().empty());
}

TEST_F(StartUp, FailedConnectionLeavesNoUsableButton) {
    library.fail(Call::kConnect);
    user.open();
    EXPECT_THAT(session.messageTexts(), ElementsAre("Connect to device failed!!!"));
    // A false result means the click found no usable button. The dialog itself stays open after
    // the failed connection.
    EXPECT_FALSE(user.click(kBrowseButton));
    EXPECT_FALSE(user.click(kUpdateButton));
    EXPECT_FALSE(user.ended());
}

TEST_F(StartUp, MessageBoxesCarryTheApplicationTitle) {
    ui::SetAppTitle("title-of-the-running-program");
    library.fail(Call::kConnect);
    user.open();
    const auto shown = session.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "title-of-the-running-program");
}

}  // namespace
}  // namespace qhn::mcu_utility::test
