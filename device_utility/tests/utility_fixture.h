#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config1/config1_template.h"
#include "device_control/qhn5876_sim_control.h"
#include "device_utility/utility_dlg.h"
#include "status_line.h"
#include "table_page_at.h"
#include "ui/application.h"
#include "ui_testing/dialog_driver.h"
#include "ui_testing/session.h"
#include "utility_template.h"

namespace qhn::device_utility::test {

// The calls the simulated device has received since the last ClearLog, one "Name(args)" each.
inline std::vector<std::string> DeviceCalls() {
    const int length = QHN5876Sim_CallLog(nullptr, 0);
    std::string log(static_cast<std::size_t>(length) + 1, '\0');
    QHN5876Sim_CallLog(log.data(), length + 1);
    log.resize(static_cast<std::size_t>(length));
    std::vector<std::string> calls;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

// Calls whose line starts with name followed by "(".
inline int CountCalls(const std::vector<std::string>& calls, const std::string& name) {
    int count = 0;
    for (const std::string& call : calls) count += call.rfind(name + "(", 0) == 0 ? 1 : 0;
    return count;
}

// The main window over a freshly reset simulated device, on the headless backend. open() runs
// the window's initialisation; the device may be prepared before that.
class UtilityTest : public ::testing::Test {
  protected:
    static constexpr int kConfig1Stages = 12;

    UtilityTest() { QHN5876Sim_Reset(); }
    ~UtilityTest() override { ui::SetMainWindow(nullptr); }

    void open() {
        ui::SetMainWindow(&dialog);
        user.open();
    }
    // Lets the staged refresh of Config 1 run to its end.
    void finishConfig1Refresh() { finishStages(PageIndex::kConfig1, kConfig1Stages); }
    // Lets the staged refresh of the page run to the end of its stages.
    void finishStages(PageIndex index, std::int32_t stages) {
        ASSERT_TRUE(
            session.runUntil([&] { return TablePageAt(dialog, index).StageCounter() == stages; }));
    }
    // Selects the page's tab as a user does.
    bool selectTab(PageIndex index) { return user.select(kTabHost, TabOf(index)); }
    std::string statusLine() const { return user.text(kStatusLineId); }
    TablePage& config1() { return TablePageAt(dialog, PageIndex::kConfig1); }
    // Periods of the page's armed timers, by timer id.
    std::vector<std::pair<int, unsigned>> timersOf(PageIndex page) {
        return session.armedTimers(dialog.Page(page));
    }

    static constexpr int kTabHost = 1000;
    ui::headless::Session session;
    CQHN5876_UtilityDlg dialog;
    ui::headless::DialogDriver user{session, dialog};
    ui::headless::DialogDriver page1{session, dialog.Page(PageIndex::kConfig1)};
};

// One page of the main window, with a driver for its controls.
class PageTest : public UtilityTest {
  protected:
    PageTest(PageIndex index, std::int32_t stages) : index_(index), stages_(stages) {}

    TablePage& tab() { return TablePageAt(dialog, index_); }
    void finishRefresh() { finishStages(index_, stages_); }
    // The texts of the page's edits, by id.
    std::map<int, std::string> textsOf(const std::vector<int>& edits) const {
        std::map<int, std::string> texts;
        for (int edit : edits) texts[edit] = page.text(edit);
        return texts;
    }

    const PageIndex index_;
    const std::int32_t stages_;
    ui::headless::DialogDriver page{session, dialog.Page(index_)};
};

}  // namespace qhn::device_utility::test
