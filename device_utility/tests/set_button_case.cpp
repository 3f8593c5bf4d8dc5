/*
 * Runs one Set button case through a failing click and then a succeeding one, and names cases
 * after their setter. The failing click comes first, while the status texts saved before it are
 * still what the page must show.
 */
#include "set_button_case.h"

#include <gtest/gtest.h>

#include "utility_fixture.h"

namespace qhn::device_utility::test {

namespace {

std::string SetterName(const SetCase& c) {
    const std::string call = c.setterCall;
    // Cuts the expected call at its parenthesis: "SetServerPort(443)" gives "SetServerPort", the
    // form in which the simulator is told what to fail.
    return call.substr(0, call.find('('));
}

}  // namespace

void ExpectSetButtonOutcome(ui::headless::DialogDriver& page, const SetCase& c,
                            const StatusTexts& statusTexts, const StatusLine& statusLine) {
    for (const auto& [combo, index] : c.selections) ASSERT_TRUE(page.select(combo, index));
    for (const auto& [bar, position] : c.scrolls) ASSERT_TRUE(page.scroll(bar, position));

    QHN5876Sim_FailNext(SetterName(c).c_str(), 1);
    const auto before = statusTexts();
    // Cleared right before the click, because the whole log is compared.
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(c.button));
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{c.setterCall});
    EXPECT_EQ(statusLine(), c.failure);
    EXPECT_EQ(statusTexts(), before) << "a failed Set leaves every status edit as it was";

    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(c.button));
    EXPECT_EQ(DeviceCalls(), (std::vector<std::string>{c.setterCall, c.reread}));
    EXPECT_EQ(statusLine(), c.success);
    for (const auto& [edit, text] : c.shown) EXPECT_EQ(page.text(edit), text) << edit;
}

void PrintTo(const SetCase& c, std::ostream* out) { *out << SetterName(c); }

std::string SetCaseName(const ::testing::TestParamInfo<SetCase>& info) {
    return SetterName(info.param) + std::to_string(info.index);
}

}  // namespace qhn::device_utility::test
