#include "device_utility/tab_page/table_page.h"

#include "own_text.h"
#include "status_line.h"
#include "text/utf_conversion.h"
#include "ui/wait_cursor.h"

namespace qhn::device_utility {

TablePage::TablePage(const ui::DialogTemplate& pageTemplate, const PageTables& tables)
    : TabPage(pageTemplate, tables.caption), tables_(tables) {
    for (const SetButton& button : tables_.setButtons) {
        MapClick(button.buttonId, [this, &button] { RunSetButton(button); });
    }
}

bool TablePage::OnInitDialog() {
    TabPage::OnInitDialog();
    for (const ComboList& list : tables_.combos) {
        auto combo = Item<ui::ComboBox>(list.id);
        combo.ResetContent();
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const int index = static_cast<int>(i);
            if (list.wide) {
                combo.InsertString(index, text::utf16Keeping(list.items[i]));
            } else {
                combo.InsertString(index, list.items[i]);
            }
        }
        combo.SetCurSel(list.initialSelection);
    }
    return true;
}

void TablePage::OnTimer(int timerId) {
    switch (timerId) {
        case kStagedRefreshTimer:
            RunStage();
            break;
        case kPeriodicRefreshTimer:
            RunPeriodicTick();
            break;
        default:
            TabPage::OnTimer(timerId);
    }
}

void TablePage::OnShownByTabHost() {
    shown_ = true;
    if (firstShow_ == 0) StartFirstShowing();
    // Each showing restarts the interval, so the first tick comes periodicStartMs after it.
    if (!tables_.periodicSteps.empty()) SetTimer(kPeriodicRefreshTimer, tables_.periodicStartMs);
}

void TablePage::StartFirstShowing() {
    switch (tables_.firstShow) {
        case FirstShow::kTimedStages:
            SetFirstShowFlag();
            StartStagedRefresh();
            break;
        case FirstShow::kTimedStagesUntilFlagged:
            StartStagedRefresh();
            break;
        case FirstShow::kAllStagesAtOnce:
            SetFirstShowFlag();
            RunAllStagesAtOnce();
            break;
    }
}

void TablePage::ReadAgain() {
    if (!shown_) return;
    combosSelected_ = false;
    readingAgain_ = true;
    if (tables_.firstShow == FirstShow::kAllStagesAtOnce) {
        RunAllStagesAtOnce();
    } else {
        StartStagedRefresh();
    }
}

void TablePage::RunAllStagesAtOnce() {
    for (const PageStep& step : tables_.stages) RunStageStep(step);
    StagesEnded();
}

void TablePage::RunStageStep(const PageStep& step) {
    const SelectingCombos selecting(*this);
    const StatusLineKept kept(readingAgain_);
    RunStep(step);
}

void TablePage::StagesEnded() {
    combosSelected_ = true;
    readingAgain_ = false;
}

void TablePage::StartStagedRefresh() {
    stageCounter_ = 0;
    SetTimer(kStagedRefreshTimer, 0);
}

void TablePage::RunStage() {
    KillTimer(kStagedRefreshTimer);
    const auto stageCount = static_cast<std::int32_t>(tables_.stages.size());
    if (stageCounter_ < 0 || stageCounter_ >= stageCount) return;
    // The counter counts the stages begun: it moves before the step runs.
    ++stageCounter_;
    RunStageStep(tables_.stages[static_cast<std::size_t>(stageCounter_ - 1)]);
    if (stageCounter_ == stageCount) StagesEnded();
    if (stageCounter_ < stageCount) SetTimer(kStagedRefreshTimer, tables_.stageIntervalMs);
}

void TablePage::RunPeriodicTick() {
    KillTimer(kPeriodicRefreshTimer);
    // A hidden page keeps its timer running and only skips the step; the turn does not move.
    if (IsWindowVisible()) {
        RunStep(tables_.periodicSteps[periodicCounter_ % tables_.periodicSteps.size()]);
        ++periodicCounter_;
    }
    SetTimer(kPeriodicRefreshTimer, tables_.periodicMs);
}

void TablePage::RunStep(const PageStep& step) {
    // A step calls the library, which a slow device blocks: show that the program is busy.
    // Ticks that run no step (a hidden page, another timer) leave the cursor alone.
    const ui::CWaitCursor busy;
    if (step.action) {
        step.action(*this);
    } else {
        ReadGroup(step.group);
    }
}

void TablePage::ReadGroup(int group) {
    const Getter& read = tables_.groups[static_cast<std::size_t>(group)];
    Values values{};
    const bool ok = read.call(values) == kSuccess;
    for (std::size_t i = 0; i < read.fields.size(); ++i) {
        const Field& field = read.fields[i];
        SetOwnText(GetDlgItem(field.editId), ok ? field.text(values[i]) : field.failureText,
                   field.wide);
        // The bar holds its range: a value outside it shows in the edit, the bar at its end.
        if (ok && field.trackBarId != 0) Item<ui::TrackBar>(field.trackBarId).SetPos(values[i]);
        if (ok && selectingCombos_ && field.comboId != 0) {
            auto combo = Item<ui::ComboBox>(field.comboId);
            const std::int64_t item = std::int64_t{values[i]} - field.comboFirstValue;
            if (item >= 0 && item < combo.GetCount()) combo.SetCurSel(static_cast<int>(item));
        }
    }
}

void TablePage::RunSetButton(const SetButton& button) {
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
