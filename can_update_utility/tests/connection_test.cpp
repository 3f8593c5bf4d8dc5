/*
 * Checks connecting and disconnecting through the dialog's controls, comparing the last logged
 * library call with the buttons and texts the user sees. The log holds arguments and result as
 * text, so a channel choice can be followed right into the library.
 */
#include <functional>

#include "utility_fixture.h"

namespace qhn::can_utility::test {
namespace {

using ConnectionTest = UtilityFixture;

TEST_F(ConnectionTest, OnlyTheSecondItemSelectsChannelCodeSix) {
    struct Case {
        const char* name;
        std::function<void(UtilityBench&)> pickChannel;
        int expectedCode;
    };
    // Code 6 needs item 1 to be selected. Typing "CAN2" selects nothing, so it gives 3 like a
    // cleared selection.
    const Case cases[] = {
        {"CAN1 selected", [](UtilityBench& b) { b.user.select(kChannelCombo, 0); }, 3},
        {"CAN2 selected", [](UtilityBench& b) { b.user.select(kChannelCombo, 1); }, 6},
        {"CAN2 typed", [](UtilityBench& b) { b.user.type(kChannelCombo, "CAN2"); }, 3},
        {"nothing selected",
         [](UtilityBench& b) { b.dialog.Item<ui::ComboBox>(kChannelCombo).SetCurSel(-1); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench per case, because connecting disables the channel box.
        UtilityBench bench;
        c.pickChannel(bench);
        ASSERT_TRUE(bench.connect());
        EXPECT_EQ(lastLibraryCall(),
                  "CAN_Update_Connect(" + std::to_string(c.expectedCode) + ", 6) -> 1");
        EXPECT_EQ(bench.buttons(), kConnected);
    }
}

TEST_F(ConnectionTest, DisconnectReturnsToIdleAndClearsTheImageTexts) {
    UtilityBench bench;
    ASSERT_TRUE(bench.connect());
    ASSERT_TRUE(bench.load(writeImage(kGoodVersion)));
    // Makes sure there is text to clear, or the empty checks below would prove nothing.
    ASSERT_FALSE(bench.user.text(kImagePathEdit).empty());

    ASSERT_TRUE(bench.disconnect());
    EXPECT_EQ(lastLibraryCall(), "CAN_Update_Disconnect() -> 1");
    EXPECT_EQ(bench.buttons(), kIdle);
    EXPECT_EQ(bench.user.text(kImagePathEdit), "");
    EXPECT_EQ(bench.user.text(kImageVersionEdit), "");

    ASSERT_TRUE(bench.connect()) << "connecting again after a disconnect";
    EXPECT_EQ(bench.buttons(), kConnected);
}

}  // namespace
}  // namespace qhn::can_utility::test
