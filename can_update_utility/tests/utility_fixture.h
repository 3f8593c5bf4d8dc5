#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "can_update/can_update_sim_control.h"
#include "program_classes.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::can_utility::test {

// Enabled flags of the channel combo and the four buttons, as the user sees them.
struct ButtonStates {
    bool channel;
    bool connect;
    bool disconnect;
    bool load;
    bool update;
    bool operator==(const ButtonStates& other) const;
};
void PrintTo(const ButtonStates& states, std::ostream* out);

constexpr ButtonStates kIdle{true, true, false, false, false};
constexpr ButtonStates kConnected{false, false, true, true, false};
constexpr ButtonStates kLoaded{false, false, true, true, true};
constexpr ButtonStates kUpdating{false, false, false, false, false};

// One open main dialog over a freshly reset simulated CAN library, played by a headless user.
// Transfers take kTransferSteps Update (and Check) calls unless a case sets another count.
class UtilityBench {
  public:
    static constexpr int kTransferSteps = 2;

    UtilityBench();

    // User actions; each returns what the click returned (false when the control was disabled).
    bool connect();
    bool load(const std::string& path);
    bool disconnect();
    bool startUpdate();
    // Fires the next due timer tick.
    void tick();
    // Ticks until the last library call logged is `line`; false when it never comes.
    bool runUntilCall(const std::string& line);

    ButtonStates buttons() const;
    // A bar's label and position, e.g. "60% 60".
    std::string meter(int barId, int labelId) const;

    ui::headless::Session session;
    CQHN5876_CAN_Update_UtilityDlg dialog;
    ui::headless::DialogDriver user{session, dialog};
};

// The simulated library's log of calls, one line each.
std::vector<std::string> libraryCalls();
std::string lastLibraryCall();

// Image files for one test, in a private directory removed afterwards.
class UtilityFixture : public ::testing::Test {
  protected:
    static constexpr const char* kGoodVersion = "ZC264_5876";

    void SetUp() override;
    void TearDown() override;

    // Writes a valid CAN image with this version text; the name defaults to the version.
    std::string writeImage(const std::string& version, const std::string& name = "") const;
    std::string writeFile(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path directory_;
};

}  // namespace qhn::can_utility::test
