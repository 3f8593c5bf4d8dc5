#pragma once

#include <cstdint>

#include "device_utility/tab_page/page_tables.h"
#include "ui/dialog.h"

namespace qhn::device_utility {

// Window timers of a page.
constexpr int kStagedRefreshTimer = 1;
constexpr int kPeriodicRefreshTimer = 2;

// A tab page of the device utility, driven by its tables: fills its combo boxes when created,
// runs the staged and the periodic refresh on its timers 1 and 2, and handles its Set buttons.
// The tab host starts the refreshes and keeps the first-show flag.
class TabPage : public ui::CDialog {
  public:
    TabPage(const ui::DialogTemplate& pageTemplate, const PageTables& tables);

    bool OnInitDialog() override;
    void OnTimer(int timerId) override;

    // Tab host: the first-show flag (0 until the host first starts the page) and the refreshes.
    std::int32_t FirstShowFlag() const { return firstShow_; }
    void SetFirstShowFlag() { firstShow_ = 1; }
    std::int32_t StageCounter() const { return stageCounter_; }
    // Restarts the staged refresh from its first stage at once.
    void StartStagedRefresh();
    // Arms the periodic refresh; arming it again restarts the interval.
    void ArmPeriodicRefresh(unsigned periodMs);
    // Actions a page runs at once when it is first shown, instead of a staged refresh.
    virtual void RunFirstShowActions() {}

  protected:
    // Calls the group's getter and shows its values, or its failure texts.
    void ReadGroup(int group);
    void RunSetButton(const SetButton& button);

    // The staged refresh: StageCount() ticks, the k-th running RunStageStep(k). By default the
    // stages of the tables, each reading its group.
    virtual std::int32_t StageCount() const;
    virtual void RunStageStep(std::int32_t stage);
    // What a tick of the periodic refresh does while the page is visible. By default it reads the
    // next group of the tables' periodic groups.
    virtual void RunPeriodicStep();

  private:
    void RunStage();
    void RunPeriodicRead();

    const PageTables& tables_;
    std::int32_t firstShow_ = 0;
    std::int32_t stageCounter_ = 0;
    std::uint32_t periodicCounter_ = 0;
};

}  // namespace qhn::device_utility
