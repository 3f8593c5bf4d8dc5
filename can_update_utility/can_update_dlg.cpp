/*
 * Drives the dialog from connecting to the end of an update. Button clicks lead through the idle,
 * connected and loaded states, and each state enables just the buttons that make sense in it. An
 * update is a chain of member functions run by steps_: each makes its library call, shows progress
 * and names its successor, and the write and verify steps name themselves until the library
 * reports the end. The library holds the connection and the image between calls, so connect, load
 * and update must come in that order.
 */
#include "can_update_dlg.h"

#include <cstring>
#include <optional>
#include <string>

#include "can_update/can_update.h"

namespace qhn::can_utility {

namespace {

constexpr int kUpdateTimer = 1;
constexpr unsigned kFinishPauseMs = 3500;

// First five bytes of the version text of every image meant for this module.
constexpr char kModelTag[] = "ZC264";
// The tag's terminator is not compared: sizeof gives 6, so 5 bytes are matched and any suffix may
// follow.
constexpr std::size_t kModelTagLength = sizeof kModelTag - 1;

constexpr const char* kImageFilter = "BIN Files (*.BIN)|*.BIN";

// Enabled flags of Connect, Disconnect, the load button and Update, per Buttons state.
struct ButtonFlags {
    bool connect;
    bool disconnect;
    bool load;
    bool update;
};
// ShowButtons indexes this table with the Buttons value, so the rows must keep the enum's order.
constexpr ButtonFlags kButtonFlags[] = {
    {true, false, false, false},   // kIdle
    {false, true, true, false},    // kConnected
    {false, true, true, true},     // kLoaded
    {false, false, false, false},  // kUpdating
};

}  // namespace

CCanUpdateDlg::CCanUpdateDlg(Model model)
    : ShellDialog(utilityBuild(model).program, canUpdateTemplate(model)),
      steps_(*this, kUpdateTimer, &CCanUpdateDlg::OnUpdateEnded) {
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

    for (Meter meter : {erase_, write_, verify_}) meter.bar.SetRange(0, 100);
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
    // Locked while connected, so that the channel shown stays the one in use.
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

    // Cleared first, so that no byte of an earlier image's version can be matched or shown for
    // this one.
    versionBuffer_.fill('\0');
    // A failed load returns before any text or button changes, so the window still shows the
    // previous image.
    if (CAN_Update_LoadBinFile(path->c_str(), versionBuffer_.data(),
                               static_cast<std::uint32_t>(versionBuffer_.size())) != 1) {
        MessageBox("Load bin file failed.");
        return;
    }
    // Set before the tag is checked, so the path of a wrong file is visible behind the warning.
    imagePath_.SetWindowText(*path);

    if (std::memcmp(versionBuffer_.data(), kModelTag, kModelTagLength) != 0) {
        MessageBox("Warning!!! This is not a correct file!!!");
        // A wrong image closes the whole dialog rather than just being refused; OnDestroy then
        // disconnects.
        OnCancel();
        return;
    }
    // strnlen bounds the text by the buffer's 11 bytes, should no terminator be among them.
    imageVersion_.SetWindowText(
        std::string(versionBuffer_.data(), strnlen(versionBuffer_.data(), versionBuffer_.size())));
    ShowButtons(Buttons::kLoaded);
}

void CCanUpdateDlg::OnUpdate() {
    ShowButtons(Buttons::kUpdating);
    // The erase bar has no percentage from the library; it moves by fixed marks, 10, 30, 60, 80
    // and 100, around the calls.
    ShowProgress(erase_, 10);
    ShowProgress(write_, 0);
    ShowProgress(verify_, 0);
    steps_.Start(&CCanUpdateDlg::Erase);  // its steps block the window in library calls
}

void CCanUpdateDlg::OnTimer(int timerId) {
    // Ticks that steps_ does not claim belong to the base dialog.
    if (!steps_.OnTimer(timerId)) ShellDialog::OnTimer(timerId);
}

void CCanUpdateDlg::OnDestroy() {
    // Stopped before the disconnect, so that no further step calls the library on a closed
    // connection.
    steps_.Stop();  // closed in the middle of an update
    CAN_Update_Disconnect();
    ShellDialog::OnDestroy();
}

void CCanUpdateDlg::Erase() {
    ShowProgress(erase_, 30);
    // When Succeeded returns false the step must return without Continue, or the chain would go on
    // after a failure. The other steps keep the same rule.
    if (!steps_.Succeeded(CAN_Update_EnterUpdateModeAndEraseFlash(),
                          "Enter update mode and erase flash failed!!!")) {
        return;
    }
    ShowProgress(erase_, 60);
    steps_.Continue(&CCanUpdateDlg::StartWriting);
}

void CCanUpdateDlg::StartWriting() {
    ShowProgress(erase_, 80);
    if (!steps_.Succeeded(CAN_Update_Update_Start(), "Start update error!!!")) return;
    ShowProgress(erase_, 100);
    steps_.Continue(&CCanUpdateDlg::WriteBlock);
}

// Writes one block per tick and then asks whether it was the last. Naming itself as the next step
// is the loop; returning in between lets the window handle messages.
void CCanUpdateDlg::WriteBlock() {
    if (!steps_.Succeeded(CAN_Update_Update(), "Update MCU failed!!!")) return;
    std::int32_t percent = 0;
    const bool finished = CAN_Update_IsUpdateFinish(&percent) == 1;
    ShowProgress(write_, percent);
    steps_.Continue(finished ? &CCanUpdateDlg::StartChecking : &CCanUpdateDlg::WriteBlock);
}

void CCanUpdateDlg::StartChecking() {
    if (!steps_.Succeeded(CAN_Update_Check_Start(), "Check error!!!")) return;
    steps_.Continue(&CCanUpdateDlg::VerifyBlock);
}

void CCanUpdateDlg::VerifyBlock() {
    if (!steps_.Succeeded(CAN_Update_Check(), "Check error!!!")) return;
    std::int32_t percent = 0;
    const bool finished = CAN_Update_IsCheckFinish(&percent) == 1;
    ShowProgress(verify_, percent);
    steps_.Continue(finished ? &CCanUpdateDlg::FinishUpdate : &CCanUpdateDlg::VerifyBlock);
}

void CCanUpdateDlg::FinishUpdate() {
    if (!steps_.Succeeded(CAN_Update_Update_Finish(), "Update error!!!")) return;
    // Gives the module time to start its new firmware before the user acts again.
    Pause(kFinishPauseMs);
    steps_.End("Update finished.");
}

// Goes back to kLoaded, not kConnected, because the image is still loaded and the update can be
// started again.
void CCanUpdateDlg::OnUpdateEnded() { ShowButtons(Buttons::kLoaded); }

void CCanUpdateDlg::ShowButtons(Buttons state) {
    const ButtonFlags& flags = kButtonFlags[static_cast<int>(state)];
    GetDlgItem(kConnectButton).EnableWindow(flags.connect);
    GetDlgItem(kDisconnectButton).EnableWindow(flags.disconnect);
    GetDlgItem(kLoadButton).EnableWindow(flags.load);
    GetDlgItem(kUpdateButton).EnableWindow(flags.update);
}

void CCanUpdateDlg::ShowProgress(Meter meter, int percent) {
    meter.bar.SetPos(percent);
    meter.label.SetWindowText(std::to_string(percent) + "%");
    meter.bar.RedrawNow();
    meter.label.RedrawNow();
}

}  // namespace qhn::can_utility
