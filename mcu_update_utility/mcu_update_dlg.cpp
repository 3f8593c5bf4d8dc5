#include "mcu_update_utility/mcu_update_dlg.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "mcu_update/mcu_update.h"

namespace qhn::mcu_utility {

namespace {

constexpr int kStepTimer = 1;
constexpr unsigned kShortestPeriod = 0;  // the shortest interval the window system allows
constexpr int kModelTagLength = 5;
constexpr uint32_t kVersionBufferSize = 11;
constexpr const char* kFileFilter = "BIN Files (*.BIN)|*.BIN";

}  // namespace

CMcuUpdateUtilityDlg::CMcuUpdateUtilityDlg(Model model)
    : ShellDialog(utilityBuild(model).program,
                  mcuUpdateTemplate(shell::programInfo(utilityBuild(model).program).mainCaption)),
      build_(utilityBuild(model)) {
    MapClick(kBrowseButton, [this] { OnBrowse(); });
    MapClick(kUpdateButton, [this] { OnUpdate(); });
}

bool CMcuUpdateUtilityDlg::OnInitDialog() {
    ShellDialog::OnInitDialog();
    for (ui::ProgressBar bar : {phaseBar_, updateBar_, checkBar_}) bar.SetRange(0, 100);
    checkBox_.SetCheck(0);
    EnableButtons(false, false);
    fileEdit_.SetWindowText(std::string());
    versionEdit_.SetWindowText(std::string());

    int32_t major = 0;
    int32_t minor = 0;
    MCU_Update_Get_DLL_Version(&major, &minor);
    char dllVersion[32];
    std::snprintf(dllVersion, sizeof dllVersion, "DLL ver : %d.%d", static_cast<int>(major),
                  static_cast<int>(minor));
    dllVersionEdit_.SetWindowText(std::string(dllVersion));

    if (MCU_Update_Connect() == 1) {
        EnableButtons(true, false);
    } else {
        MessageBox("Connect to device failed!!!");
    }
    return true;
}

void CMcuUpdateUtilityDlg::OnBrowse() {
    const std::optional<std::string> path = OpenFileDialog(kFileFilter);
    if (!path) return;

    char version[kVersionBufferSize] = {};
    if (MCU_Update_LoadBinFile(path->c_str(), version, kVersionBufferSize) != 1) {
        MessageBox("Load bin file is failed.");
        EnableButtons(true, false);
        return;
    }
    fileEdit_.SetWindowText(*path);
    if (std::strncmp(version, build_.modelTag, kModelTagLength) != 0) {
        MessageBox("Warning!!! This is not a correct file!!!");
        EndDialog(ui::kIdCancel);
        return;
    }
    versionEdit_.SetWindowText(std::string(version, strnlen(version, kVersionBufferSize)));
    EnableButtons(true, true);
}

void CMcuUpdateUtilityDlg::OnUpdate() {
    EnableButtons(false, false);
    busy_.emplace();  // its steps block the window in library calls, the erase for seconds
    step_ = Step::kErase;
    ShowPercent(phaseBar_, phaseLabel_, 10);
    ShowPercent(updateBar_, updateLabel_, 0);
    ShowPercent(checkBar_, checkLabel_, 0);
    SetTimer(kStepTimer, kShortestPeriod);
}

void CMcuUpdateUtilityDlg::OnTimer(int timerId) {
    if (timerId != kStepTimer) {
        ShellDialog::OnTimer(timerId);
        return;
    }
    KillTimer(kStepTimer);
    switch (step_) {
        case Step::kIdle:
            break;
        case Step::kErase:
            Erase();
            break;
        case Step::kStart:
            StartWriting();
            break;
        case Step::kWrite:
            WriteBlock();
            break;
        case Step::kCheckStart:
            StartChecking();
            break;
        case Step::kVerify:
            VerifyBlock();
            break;
        case Step::kFinish:
            FinishUpdate();
            break;
    }
}

void CMcuUpdateUtilityDlg::OnDestroy() {
    busy_.reset();  // closed in the middle of an update
    ShellDialog::OnDestroy();
    MCU_Update_Disconnect();
    EnableButtons(false, false);
    fileEdit_.SetWindowText(std::string());
    versionEdit_.SetWindowText(std::string());
}

void CMcuUpdateUtilityDlg::Erase() {
    ShowPercent(phaseBar_, phaseLabel_, 30);
    RedrawNow();  // the erase blocks the dialog for up to 37 s
    if (MCU_Update_EnterUpdateModeAndEraseFlash() != 1) {
        Stop("Enter update mode and erase flash is failed!!!");
        return;
    }
    ShowPercent(phaseBar_, phaseLabel_, 60);
    Continue(Step::kStart);
}

void CMcuUpdateUtilityDlg::StartWriting() {
    ShowPercent(phaseBar_, phaseLabel_, 80);
    RedrawNow();
    if (MCU_Update_Start() != 1) {
        Stop("Start update error!!!");
        return;
    }
    ShowPercent(phaseBar_, phaseLabel_, 100);
    Continue(Step::kWrite);
}

void CMcuUpdateUtilityDlg::WriteBlock() {
    if (MCU_Update_DoUpdate() != 1) {
        Stop("Update is failed!!!");
        return;
    }
    int32_t percent = 0;
    const bool finished = MCU_Update_IsUpdateFinish(&percent) == 1;
    ShowPercent(updateBar_, updateLabel_, percent);
    // The check box counts as it stands when the last block has been written.
    if (!finished) {
        Continue(Step::kWrite);
    } else {
        Continue(checkBox_.GetCheck() != 0 ? Step::kCheckStart : Step::kFinish);
    }
}

void CMcuUpdateUtilityDlg::StartChecking() {
    if (MCU_Update_Check_Start() != 1) {
        Stop("Check error!!!");
        return;
    }
    Continue(Step::kVerify);
}

void CMcuUpdateUtilityDlg::VerifyBlock() {
    if (MCU_Update_DoCheck() != 1) {
        Stop("Check error!!!");
        return;
    }
    int32_t percent = 0;
    const bool finished = MCU_Update_IsCheckFinish(&percent) == 1;
    ShowPercent(checkBar_, checkLabel_, percent);
    Continue(finished ? Step::kFinish : Step::kVerify);
}

void CMcuUpdateUtilityDlg::FinishUpdate() {
    if (MCU_Update_Finish() != 1) {
        Stop("Update error!!!");
    } else if (MCU_Update_Reboot() != 1) {
        Stop("Reboot failed!!!");
    } else {
        Stop("Update finished, system will restart after 3 sec.");
    }
}

void CMcuUpdateUtilityDlg::Continue(Step next) {
    step_ = next;
    SetTimer(kStepTimer, kShortestPeriod);
}

void CMcuUpdateUtilityDlg::Stop(const char* message) {
    busy_.reset();
    MessageBox(message);
    step_ = Step::kIdle;
    EnableButtons(true, true);
}

void CMcuUpdateUtilityDlg::EnableButtons(bool browse, bool update) {
    browseButton_.EnableWindow(browse);
    updateButton_.EnableWindow(update);
}

void CMcuUpdateUtilityDlg::ShowPercent(ui::ProgressBar bar, ui::Control label, int percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    label.SetWindowText(std::string(text));
    bar.SetPos(percent);
}

}  // namespace qhn::mcu_utility
