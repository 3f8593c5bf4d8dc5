#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "can_update_template.h"
#include "control_ids.h"
#include "dialog_shell/shell_dialog.h"
#include "ui/controls.h"
#include "ui/wait_cursor.h"

namespace qhn::can_utility {

// Main dialog of the CAN update utility and the controller of an update: picks the channel,
// connects, loads and checks an image, then runs erase, write and verify through the CAN update
// library, one step per tick of timer 1.
class CCanUpdateDlg : public shell::ShellDialog {
  public:
    explicit CCanUpdateDlg(CanUpdateBuild build);

    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    void OnDestroy() override;

  private:
    // Which of Connect, Disconnect, the load button and Update the user may press.
    enum class Buttons { kIdle, kConnected, kLoaded, kUpdating };

    // A progress bar with the label that shows its percentage.
    struct Meter {
        int barId;
        int labelId;
    };

    // One update step before the last: a library call with the erase-bar marks around it, or a
    // transfer call followed by a progress poll; the step repeats until the poll reports done.
    struct UpdateStep {
        std::int32_t (*call)();
        const char* failureText;
        Meter meter;
        int markBefore;  // erase-bar mark shown while the call blocks; -1 for none
        int markAfter;   // erase-bar mark on success; -1 for none
        std::int32_t (*poll)(std::int32_t* percent);  // null for a step that runs once
    };
    static const UpdateStep kUpdateSteps[];

    void OnConnect();
    void OnDisconnect();
    void OnLoad();
    void OnUpdate();

    void RunStep(const UpdateStep& step);
    void FinishUpdate();
    void EndUpdate(const char* message);
    void ShowButtons(Buttons state);
    // Sets a bar and its label and paints both at once, since a blocking call may follow.
    void ShowProgress(const Meter& meter, int percent);

    ui::ComboBox channel_{*this, kChannelCombo};
    ui::Edit imagePath_{*this, kImagePathEdit};
    ui::Edit imageVersion_{*this, kImageVersionEdit};

    std::int32_t updateStep_ = 0;          // 0 when idle, 1 to 6 while an update runs
    std::optional<ui::CWaitCursor> busy_;  // the wait cursor while an update runs
    std::array<char, 11> versionBuffer_{};
};

}  // namespace qhn::can_utility
