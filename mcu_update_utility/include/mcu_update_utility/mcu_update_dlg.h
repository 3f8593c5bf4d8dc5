#pragma once

#include <optional>

#include "dialog_shell/shell_dialog.h"
#include "mcu_update_utility/mcu_update_build.h"
#include "mcu_update_utility/mcu_update_template.h"
#include "ui/controls.h"
#include "ui/wait_cursor.h"

namespace qhn::mcu_utility {

// The utility's main dialog: loads a .BIN image, checks its model tag and runs the update
// through the MCU update library, one step per tick of timer 1, with three progress bars.
class CMcuUpdateUtilityDlg : public shell::ShellDialog {
  public:
    explicit CMcuUpdateUtilityDlg(Model model);

    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    void OnDestroy() override;

  private:
    // Steps of an update, one per timer tick; kIdle while no update runs.
    enum class Step { kIdle, kErase, kStart, kWrite, kCheckStart, kVerify, kFinish };

    void OnBrowse();
    void OnUpdate();

    void Erase();
    void StartWriting();
    void WriteBlock();
    void StartChecking();
    void VerifyBlock();
    void FinishUpdate();

    // Runs step next on the next tick.
    void Continue(Step next);
    // Ends the update with a message and makes both buttons usable again.
    void Stop(const char* message);
    void EnableButtons(bool browse, bool update);
    static void ShowPercent(ui::ProgressBar bar, ui::Control label, int percent);

    const UtilityBuild& build_;
    Step step_ = Step::kIdle;
    std::optional<ui::CWaitCursor> busy_;  // the wait cursor while an update runs

    ui::Edit fileEdit_{*this, kFileEdit};
    ui::Edit versionEdit_{*this, kVersionEdit};
    ui::Edit dllVersionEdit_{*this, kDllVersionEdit};
    ui::Button browseButton_{*this, kBrowseButton};
    ui::Button updateButton_{*this, kUpdateButton};
    ui::Button checkBox_{*this, kCheckBox};
    ui::ProgressBar phaseBar_{*this, kPhaseBar};
    ui::ProgressBar updateBar_{*this, kUpdateBar};
    ui::ProgressBar checkBar_{*this, kCheckBar};
    ui::Control phaseLabel_{*this, kPhaseLabel};
    ui::Control updateLabel_{*this, kUpdateLabel};
    ui::Control checkLabel_{*this, kCheckLabel};
};

}  // namespace qhn::mcu_utility
