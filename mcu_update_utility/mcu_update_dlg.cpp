/*
 * Runs an update as a chain of short timer steps, so the window can handle messages between
 * blocks. Opening the dialog connects to the device, and a loaded image whose tag matches the
 * build unlocks the update button. A step calls the library, shows its progress and names its
 * successor through steps_; after a failed call it returns without naming one. Closing the dialog
 * stops the chain before it disconnects.
 */
#include "mcu_update_utility/mcu_update_dlg.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "mcu_update/mcu_update.h"

namespace qhn::mcu_utility {

namespace {

constexpr int kUpdateTimer = 1;
// The tag is the first five characters of the version text: "QH695103" passes for "QH695", while
// the "QH587" build rejects it at the third character.
constexpr int kModelTagLength = 5;
constexpr uint32_t kVersionBufferSize = 11;
constexpr const char* kImageFilter = "BIN Files (*.BIN)|*.BIN";

}  // namespace

CMcuUpdateDlg::CMcuUpdateDlg(Model model)
    : ShellDialog(utilityBuild(model).program, mcuUpdateTemplate(model)),
      build_(utilityBuild(model)),
      steps_(*this, kUpdateTimer, &CMcuUpdateDlg::OnUpdateEnded) {
    // The handlers capture this, and build_ refers to a row of a static table, so neither needs
    // cleanup when the dialog goes.
    MapClick(kBrowseButton, [this] { OnBrowse(); });
    MapClick(kUpdateButton, [this] { OnUpdate(); });
}

bool CMcuUpdateDlg::OnInitDialog() {
    ShellDialog::OnInitDialog();
    for (Meter meter : {phase_, update_, check_}) meter.bar.SetRange(0, 100);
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

    // Without a connection both buttons stay disabled from above, so neither a load nor an update
    // can be started.
    if (MCU_Update_Connect() == 1) {
        EnableButtons(true, false);
    } else {
        MessageBox("Connect to device failed!!!");
    }
    return true;
}

void CMcuUpdateDlg::OnBrowse() {
    const std::optional<std::string> path = OpenFileDialog(kImageFilter);
    // Cancelling the file dialog leaves the texts, the buttons and an image loaded earlier as they
    // were.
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
    // strnlen stops at the end of the buffer, so a version that fills all 11 bytes without a
    // terminator is still read within bounds.
    versionEdit_.SetWindowText(std::string(version, strnlen(version, kVersionBufferSize)));
    EnableButtons(true, true);
}

void CMcuUpdateDlg::OnUpdate() {
    EnableButtons(false, false);
    ShowProgress(phase_, 10);
    ShowProgress(update_, 0);
    ShowProgress(check_, 0);
    steps_.Start(&CMcuUpdateDlg::Erase);  // the erase blocks the window for seconds
}

void CMcuUpdateDlg::OnTimer(int timerId) {
    if (!steps_.OnTimer(timerId)) ShellDialog::OnTimer(timerId);
}

void CMcuUpdateDlg::OnDestroy() {
    // Must come before the disconnect, so that no later tick runs a step against a closed
    // connection.
    steps_.Stop();  // closed in the middle of an update
    ShellDialog::OnDestroy();
    MCU_Update_Disconnect();
    EnableButtons(false, false);
    fileEdit_.SetWindowText(std::string());
    versionEdit_.SetWindowText(std::string());
}

void CMcuUpdateDlg::Erase() {
    ShowProgress(phase_, 30);
    RedrawNow();  // the erase blocks the dialog for up to 37 s
    if (!steps_.Succeeded(MCU_Update_EnterUpdateModeAndEraseFlash(),
                          "Enter update mode and erase flash is failed!!!")) {
        return;
    }
    ShowProgress(phase_, 60);
    steps_.Continue(&CMcuUpdateDlg::StartWriting);
}

void CMcuUpdateDlg::StartWriting() {
    ShowProgress(phase_, 80);
    RedrawNow();
    // The write cursor is set up once here; WriteBlock then repeats without coming back to this
    // step.
    if (!steps_.Succeeded(MCU_Update_Start(), "Start update error!!!")) return;
    ShowProgress(phase_, 100);
    steps_.Continue(&CMcuUpdateDlg::WriteBlock);
}

// Queues itself again instead of looping, so one tick writes one block and the bar can move
// between blocks. The finish query follows the write, so its percentage includes the block just
// written.
void CMcuUpdateDlg::WriteBlock() {
    if (!steps_.Succeeded(MCU_Update_DoUpdate(), "Update is failed!!!")) return;
    int32_t percent = 0;
    const bool finished = MCU_Update_IsUpdateFinish(&percent) == 1;
    ShowProgress(update_, percent);
    // The check box counts as it stands when the last block has been written.
    if (!finished) {
        steps_.Continue(&CMcuUpdateDlg::WriteBlock);
    } else if (checkBox_.GetCheck() != 0) {
        steps_.Continue(&CMcuUpdateDlg::StartChecking);
    } else {
        steps_.Continue(&CMcuUpdateDlg::FinishUpdate);
    }
}

void CMcuUpdateDlg::StartChecking() {
    if (!steps_.Succeeded(MCU_Update_Check_Start(), "Check error!!!")) return;
    steps_.Continue(&CMcuUpdateDlg::VerifyBlock);
}

void CMcuUpdateDlg::VerifyBlock() {
    if (!steps_.Succeeded(MCU_Update_DoCheck(), "Check error!!!")) return;
    int32_t percent = 0;
    const bool finished = MCU_Update_IsCheckFinish(&percent) == 1;
    ShowProgress(check_, percent);
    steps_.Continue(finished ? &CMcuUpdateDlg::FinishUpdate : &CMcuUpdateDlg::VerifyBlock);
}

void CMcuUpdateDlg::FinishUpdate() {
    // Order matters: a failed finish returns before the reboot is requested.
    if (!steps_.Succeeded(MCU_Update_Finish(), "Update error!!!")) return;
    if (!steps_.Succeeded(MCU_Update_Reboot(), "Reboot failed!!!")) return;
    steps_.End("Update finished, system will restart after 3 sec.");
}

// Update can be enabled again without a new load, because an update can start only after an image
// was accepted.
void CMcuUpdateDlg::OnUpdateEnded() { EnableButtons(true, true); }

void CMcuUpdateDlg::EnableButtons(bool browse, bool update) {
    browseButton_.EnableWindow(browse);
    updateButton_.EnableWindow(update);
}

void CMcuUpdateDlg::ShowProgress(Meter meter, int percent) {
    char text[16];
    // The longest int, "-2147483648%", takes 13 bytes with its terminator, so 16 are enough.
    std::snprintf(text, sizeof text, "%d%%", percent);
    meter.label.SetWindowText(std::string(text));
    meter.bar.SetPos(percent);
}

}  // namespace qhn::mcu_utility
