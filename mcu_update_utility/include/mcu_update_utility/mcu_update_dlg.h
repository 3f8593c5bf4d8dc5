#pragma once

#include "dialog_shell/shell_dialog.h"
#include "dialog_shell/update_steps.h"
#include "mcu_update_utility/mcu_update_build.h"
#include "mcu_update_utility/mcu_update_template.h"
#include "ui/controls.h"

namespace qhn::mcu_utility {

// Main dialog of the MCU update utility and the controller of an update: loads a .BIN image,
// checks its model tag, then runs erase, write, the optional check and the reboot through the
// MCU update library, one step per tick of timer 1, with three progress bars.
class CMcuUpdateDlg : public shell::ShellDialog {
  public:
    explicit CMcuUpdateDlg(Model model);

    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    void OnDestroy() override;

  private:
    // A progress bar with the label that shows its percentage.
    struct Meter {
        ui::ProgressBar bar;
        ui::Control label;
    };

    void OnBrowse();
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

    void EnableButtons(bool browse, bool update);
    static void ShowProgress(Meter meter, int percent);

    const UtilityBuild build_;
    shell::UpdateSteps<CMcuUpdateDlg> steps_;

    ui::Edit fileEdit_{*this, kFileEdit};
    ui::Edit versionEdit_{*this, kVersionEdit};
    ui::Edit dllVersionEdit_{*this, kDllVersionEdit};
    ui::Button browseButton_{*this, kBrowseButton};
    ui::Button updateButton_{*this, kUpdateButton};
    ui::Button checkBox_{*this, kCheckBox};
    Meter phase_{{*this, kPhaseBar}, {*this, kPhaseLabel}};
    Meter update_{{*this, kUpdateBar}, {*this, kUpdateLabel}};
    Meter check_{{*this, kCheckBar}, {*this, kCheckLabel}};
};

}  // namespace qhn::mcu_utility
