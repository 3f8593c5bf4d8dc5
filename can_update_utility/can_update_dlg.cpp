#include "can_update_dlg.h"

#include <cstring>
#include <string>

#include "can_update/can_update.h"

namespace qhn::can_utility {

namespace {

constexpr int kUpdateTimer = 1;
constexpr unsigned kShortestPeriod = 0;
constexpr std::int32_t kFinishStep = 6;
constexpr unsigned kFinishPauseMs = 3500;

// First five bytes of the version text of every image meant for this module.
constexpr char kModelTag[] = "ZC264";
constexpr std::size_t kModelTagLength = sizeof kModelTag - 1;

constexpr const char* kImageFilter = "BIN Files (*.BIN)|*.BIN";

// Enabled flags of Connect, Disconnect, the load button and Update, per Buttons state.
struct ButtonFlags {
    bool connect;
    bool disconnect;
    bool load;
    bool update;
};
constexpr ButtonFlags kButtonFlags[] = {
    {true, false, false, false},   // kIdle
    {false, true, true, false},    // kConnected
    {false, true, true, true},     // kLoaded
    {false, false, false, false},  // kUpdating
};

}  // namespace

// Steps 1 to 5 of an update, in order; step 6 is FinishUpdate.
// clang-format off
const CCanUpdateDlg::UpdateStep CCanUpdateDlg::kUpdateSteps[] = {
    // call, failure text, meter, erase marks before and after, progress poll
    {CAN_Update_EnterUpdateModeAndEraseFlash, "Enter update mode and erase flash failed!!!",
     {kEraseBar, kEraseLabel}, 30, 60, nullptr},
    {CAN_Update_Update_Start, "Start update error!!!",
     {kEraseBar, kEraseLabel}, 80, 100, nullptr},
    {CAN_Update_Update, "Update MCU failed!!!",
     {kWriteBar, kWriteLabel}, -1, -1, CAN_Update_IsUpdateFinish},
    {CAN_Update_Check_Start, "Check error!!!",
     {kVerifyBar, kVerifyLabel}, -1, -1, nullptr},
    {CAN_Update_Check, "Check error!!!",
     {kVerifyBar, kVerifyLabel}, -1, -1, CAN_Update_IsCheckFinish},
};
// clang-format on

CCanUpdateDlg::CCanUpdateDlg(CanUpdateBuild build)
    : ShellDialog(programOf(build), canUpdateTemplate(build)) {
    MapClick(kConnectButton, [this] { OnConnect(); });
    MapClick(kDisconnectButton, [this] { OnDisconnect(); });
    MapClick(kLoadButton, [this] { OnLoad(); });
    MapClick(kUpdateButton, [this] { OnUpdate(); });
}

bool CCanUpdateDlg::OnInitDialog() {
    ShellDialog::OnInitDialog();

    channel_.ResetContent();
    channel_.InsertString(0, "CAN1");
    channel_.InsertString(1, "CAN2");
    channel_.SetCurSel(0);

    for (int bar : {kEraseBar, kWriteBar, kVerifyBar}) {
        Item<ui::ProgressBar>(bar).SetRange(0, 100);
    }
    ShowButtons(Buttons::kIdle);

    std::int32_t major = 0;
    std::int32_t minor = 0;
    CAN_Update_Get_DLL_Version(&major, &minor);
    GetDlgItem(kLibraryVersionEdit)
        .SetWindowText("DLL ver : " + std::to_string(major) + "." + std::to_string(minor));
    return true;
}

void CCanUpdateDlg::OnConnect() {
    // Anything but the second item, typed text and no selection included, means CAN1.
    const std::int32_t channel =
        channel_.GetCurSel() == 1 ? CAN_UPDATE_CHANNEL_CAN2 : CAN_UPDATE_CHANNEL_CAN1;
    if (CAN_Update_Connect(channel, CAN_UPDATE_BITRATE_500K) != 1) {
        MessageBox("Connect error!!!");
        return;
    }
    ShowButtons(Buttons::kConnected);
    channel_.EnableWindow(false);
}

void CCanUpdateDlg::OnDisconnect() {
    CAN_Update_Disconnect();
    ShowButtons(Buttons::kIdle);
    channel_.EnableWindow(true);
    imagePath_.SetWindowText(std::string());
    imageVersion_.SetWindowText(std::string());
}

void CCanUpdateDlg::OnLoad() {
    const std::optional<std::string> path = OpenFileDialog(kImageFilter);
    if (!path) return;

    versionBuffer_.fill('\0');
    if (CAN_Update_LoadBinFile(path->c_str(), versionBuffer_.data(),
                               static_cast<std::uint32_t>(versionBuffer_.size())) != 1) {
        MessageBox("Load bin file failed.");
        return;
    }
    imagePath_.SetWindowText(*path);

    if (std::memcmp(versionBuffer_.data(), kModelTag, kModelTagLength) != 0) {
        MessageBox("Warning!!! This is not a correct file!!!");
        OnCancel();
        return;
    }
    imageVersion_.SetWindowText(
        std::string(versionBuffer_.data(), strnlen(versionBuffer_.data(), versionBuffer_.size())));
    ShowButtons(Buttons::kLoaded);
}

void CCanUpdateDlg::OnUpdate() {
    ShowButtons(Buttons::kUpdating);
    busy_.emplace();  // its steps block the window in library calls for up to seconds
    updateStep_ = 1;
    ShowProgress({kEraseBar, kEraseLabel}, 10);
    ShowProgress({kWriteBar, kWriteLabel}, 0);
    ShowProgress({kVerifyBar, kVerifyLabel}, 0);
    SetTimer(kUpdateTimer, kShortestPeriod);
}

void CCanUpdateDlg::OnTimer(int timerId) {
    if (timerId != kUpdateTimer) {
        ShellDialog::OnTimer(timerId);
        return;
    }
    // Stopped before any library call and re-armed only after a success, so no tick can fire
    // while a call blocks or a failure message is open.
    KillTimer(kUpdateTimer);
    if (updateStep_ == 0) return;
    if (updateStep_ == kFinishStep) {
        FinishUpdate();
        return;
    }
    RunStep(kUpdateSteps[updateStep_ - 1]);
}

void CCanUpdateDlg::RunStep(const UpdateStep& step) {
    if (step.markBefore >= 0) ShowProgress(step.meter, step.markBefore);
    if (step.call() != 1) {
        EndUpdate(step.failureText);
        return;
    }
    bool stepDone = true;
    if (step.poll != nullptr) {
        std::int32_t percent = 0;
        stepDone = step.poll(&percent) == 1;
        ShowProgress(step.meter, percent);
    }
    if (step.markAfter >= 0) ShowProgress(step.meter, step.markAfter);
    if (stepDone) ++updateStep_;
    SetTimer(kUpdateTimer, kShortestPeriod);
}

void CCanUpdateDlg::FinishUpdate() {
    if (CAN_Update_Update_Finish() != 1) {
        EndUpdate("Update error!!!");
        return;
    }
    // Gives the module time to start its new firmware before the user acts again.
    Pause(kFinishPauseMs);
    EndUpdate("Update finished.");
}

void CCanUpdateDlg::EndUpdate(const char* message) {
    busy_.reset();
    MessageBox(message);
    updateStep_ = 0;
    ShowButtons(Buttons::kLoaded);
}

void CCanUpdateDlg::ShowButtons(Buttons state) {
    const ButtonFlags& flags = kButtonFlags[static_cast<int>(state)];
    GetDlgItem(kConnectButton).EnableWindow(flags.connect);
    GetDlgItem(kDisconnectButton).EnableWindow(flags.disconnect);
    GetDlgItem(kLoadButton).EnableWindow(flags.load);
    GetDlgItem(kUpdateButton).EnableWindow(flags.update);
}

void CCanUpdateDlg::ShowProgress(const Meter& meter, int percent) {
    ui::ProgressBar bar = Item<ui::ProgressBar>(meter.barId);
    ui::Control label = GetDlgItem(meter.labelId);
    bar.SetPos(percent);
    label.SetWindowText(std::to_string(percent) + "%");
    bar.RedrawNow();
    label.RedrawNow();
}

void CCanUpdateDlg::OnDestroy() {
    busy_.reset();  // closed in the middle of an update
    CAN_Update_Disconnect();
    ShellDialog::OnDestroy();
}

}  // namespace qhn::can_utility
