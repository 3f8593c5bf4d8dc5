#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ui_testing/dialog_driver.h"

namespace qhn::device_utility::test {

// What a Set button sends for what the user picked, and what it writes.
struct SetCase {
    int button;
    std::vector<std::pair<int, int>> selections;  // combo, index picked by the user
    const char* setterCall;
    const char* success;
    const char* failure;
    const char* reread;                                // getter called after a success
    std::vector<std::pair<int, const char*>> shown{};  // edits after the read-back
    std::vector<std::pair<int, int>> scrolls{};        // track bar, position moved to
};

// The page's status texts by edit id, and the main window's status line.
using StatusTexts = std::function<std::map<int, std::string>()>;
using StatusLine = std::function<std::string()>;

// Gives the case's inputs on the page, then clicks its button twice: with the setter made to fail
// once (only the setter is called, the failure text is written and no status edit changes), and
// succeeding (the setter and its getter are called, the success text is written and the edits
// show what was read back).
void ExpectSetButtonOutcome(ui::headless::DialogDriver& page, const SetCase& c,
                            const StatusTexts& statusTexts, const StatusLine& statusLine);

// GoogleTest prints a case as its setter's name rather than as its bytes.
void PrintTo(const SetCase& c, std::ostream* out);

// A test name from the case's setter and its index, for INSTANTIATE_TEST_SUITE_P.
std::string SetCaseName(const ::testing::TestParamInfo<SetCase>& info);

}  // namespace qhn::device_utility::test
