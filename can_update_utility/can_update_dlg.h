#pragma once

#include <array>

#include "can_update_template.h"
#include "dialog_shell/shell_dialog.h"
#include "dialog_shell/update_steps.h"
#include "ui/controls.h"

namespace qhn::can_utility {

// Main dialog of the CAN update utility and the controller of an update: picks the channel,
// connects, loads and checks an image, then runs erase, write and verify through the CAN update
// library, one step per tick of timer 1, with three progress bars.
class CCanUpdateDlg : public shell::ShellDialog {
  public:
    explicit CCanUpdateDlg(Model model);

    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    void OnDestroy() override;

  private:
    // Which of Connect, Disconnect, the load button and Update the user may press.
    enum class Buttons { kIdle, kConnected, kLoaded, kUpdating };

    // A progress bar with the label that shows its percentage.
    struct Meter {
        ui::ProgressBar bar;
        ui::Control label;
    };

    void OnConnect();
    void OnDisconnect();
    void OnLoad();
    void OnUpdate();

    // The steps of an update, in order; each runs on one tick.
    void Erase();
    void StartWriting();
    void WriteBlock();
    void StartChecking();
    void VerifyBlock();
    void FinishUpdate();
    // Makes the buttons usable again once an update has ended.
    void OnUpdateEnded();

    void ShowButtons(Buttons state);
    // Sets a bar and its label and paints both at once, since a blocking call may follow.
    static void ShowProgress(Meter meter, int percent);

    shell::UpdateSteps<CCanUpdateDlg> steps_;

    ui::ComboBox channel_{*this, kChannelCombo};
    ui::Edit imagePath_{*this, kImagePathEdit};
    ui::Edit imageVersion_{*this, kImageVersionEdit};
    Meter erase_{{*this, kEraseBar}, {*this, kEraseLabel}};
    Meter write_{{*this, kWriteBar}, {*this, kWriteLabel}};
    Meter verify_{{*this, kVerifyBar}, {*this, kVerifyLabel}};

    std::array<char, 11> versionBuffer_{};
};

}  // namespace qhn::can_utility
