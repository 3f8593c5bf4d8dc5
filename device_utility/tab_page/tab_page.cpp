#include "device_utility/tab_page/tab_page.h"

#include "status_line.h"
#include "ui/wait_cursor.h"

namespace qhn::device_utility {

TabPage::TabPage(const ui::DialogTemplate& pageTemplate, const PageTables& tables)
    : ui::CDialog(pageTemplate), tables_(tables) {
    for (const SetButton& button : tables_.setButtons) {
        MapClick(button.buttonId, [this, &button] { RunSetButton(button); });
    }
}

bool TabPage::OnInitDialog() {
    ui::CDialog::OnInitDialog();
    for (const ComboList& list : tables_.combos) {
        auto combo = Item<ui::ComboBox>(list.id);
        combo.ResetContent();
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            combo.InsertString(static_cast<int>(i), list.items[i]);
        }
        combo.SetCurSel(list.initialSelection);
    }
    return true;
}

void TabPage::OnTimer(int timerId) {
    // A slow device blocks the refreshes' library calls: show that the program is busy.
    const ui::CWaitCursor busy;
    switch (timerId) {
        case kStagedRefreshTimer:
            RunStage();
            break;
        case kPeriodicRefreshTimer:
            RunPeriodicRead();
            break;
        default:
            ui::CDialog::OnTimer(timerId);
    }
}

void TabPage::StartStagedRefresh() {
    stageCounter_ = 0;
    SetTimer(kStagedRefreshTimer, 0);
}

void TabPage::ArmPeriodicRefresh(unsigned periodMs) { SetTimer(kPeriodicRefreshTimer, periodMs); }

void TabPage::RunStage() {
    KillTimer(kStagedRefreshTimer);
    const std::int32_t stageCount = StageCount();
    if (stageCounter_ < 0 || stageCounter_ >= stageCount) return;
    // The counter moves before the step runs: a step may end the refresh by moving it further.
    ++stageCounter_;
    RunStageStep(stageCounter_ - 1);
    if (stageCounter_ < stageCount) SetTimer(kStagedRefreshTimer, tables_.stageIntervalMs);
}

std::int32_t TabPage::StageCount() const {
    return static_cast<std::int32_t>(tables_.stages.size());
}

void TabPage::RunStageStep(std::int32_t stage) {
    ReadGroup(tables_.stages[static_cast<std::size_t>(stage)]);
}

void TabPage::RunPeriodicRead() {
    KillTimer(kPeriodicRefreshTimer);
    // A hidden page keeps its timer running and only skips the read.
    if (IsWindowVisible()) RunPeriodicStep();
    SetTimer(kPeriodicRefreshTimer, tables_.periodicMs);
}

void TabPage::RunPeriodicStep() {
    if (tables_.periodicGroups.empty()) return;
    ReadGroup(tables_.periodicGroups[periodicCounter_ % tables_.periodicGroups.size()]);
    ++periodicCounter_;
}

void TabPage::ReadGroup(int group) {
    const auto& read = tables_.groups[static_cast<std::size_t>(group)];
    Values values{};
    const bool ok = read.call(values) == kSuccess;
    for (std::size_t i = 0; i < read.fields.size(); ++i) {
        const Field& field = read.fields[i];
        GetDlgItem(field.editId).SetWindowText(ok ? field.text(values[i]) : field.failureText);
        // The bar holds its range: a value outside it shows in the edit, the bar at its end.
        if (ok && field.trackBarId != 0) Item<ui::TrackBar>(field.trackBarId).SetPos(values[i]);
    }
}

void TabPage::RunSetButton(const SetButton& button) {
    Values selections{};
    for (std::size_t i = 0; i < button.comboIds.size(); ++i) {
        const int selection = Item<ui::ComboBox>(button.comboIds[i]).GetCurSel();
        // A combo with nothing selected must not send -1 to the device.
        if (selection < 0) {
            WriteStatusLine(button.failureText);
            return;
        }
        selections[i] = selection;
    }
    for (std::size_t i = 0; i < button.trackBarIds.size(); ++i) {
        selections[button.comboIds.size() + i] = Item<ui::TrackBar>(button.trackBarIds[i]).GetPos();
    }
    if (button.call(selections) != kSuccess) {
        WriteStatusLine(button.failureText);
        return;
    }
    WriteStatusLine(button.successText);
    ReadGroup(button.rereadGroup);
}

}  // namespace qhn::device_utility
