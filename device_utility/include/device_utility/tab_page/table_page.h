#pragma once

#include <cstdint>

#include "device_utility/tab_page/page_tables.h"
#include "device_utility/tab_page/tab_page.h"

namespace qhn::device_utility {

// Window timers of a page.
constexpr int kStagedRefreshTimer = 1;
constexpr int kPeriodicRefreshTimer = 2;

// A tab page driven by its tables: fills its combo boxes when created, handles its Set buttons,
// and when the tab host shows it, starts its stages and its periodic refresh as the tables say.
class TablePage : public TabPage {
  public:
    TablePage(const ui::DialogTemplate& pageTemplate, const PageTables& tables);

    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    void OnShownByTabHost() override;
    // Runs the stages again as the first showing did, selecting the combos from what is read.
    void ReadAgain() override;

    // 0 until the page's first showing has started (or, on a page that flags it itself, ended).
    std::int32_t FirstShowFlag() const { return firstShow_; }
    // The number of timed stages begun since the last start.
    std::int32_t StageCounter() const { return stageCounter_; }
    // Restarts the timed stages from the first one at once.
    void StartStagedRefresh();

  protected:
    void SetFirstShowFlag() { firstShow_ = 1; }
    // Calls the group's getter and shows its values, or its failure texts.
    void ReadGroup(int group);
    void RunSetButton(const SetButton& button);
    void RunStep(const PageStep& step);

  private:
    // While alive, the groups read select their combos (Getter::Selects), until the stages have
    // run to their end once: the stages of the page's first showing.
    class SelectingCombos {
      public:
        explicit SelectingCombos(TablePage& page) : page_(page) {
            page_.selectingCombos_ = !page_.combosSelected_;
        }
        ~SelectingCombos() { page_.selectingCombos_ = false; }
        SelectingCombos(const SelectingCombos&) = delete;
        SelectingCombos& operator=(const SelectingCombos&) = delete;

      private:
        TablePage& page_;
    };

    void StartFirstShowing();
    void RunAllStagesAtOnce();
    // A step of the stages: the groups it reads select their combos, and while the page reads
    // again after an apply, the status line keeps the apply's outcome.
    void RunStageStep(const PageStep& step);
    void StagesEnded();
    void RunStage();
    void RunPeriodicTick();

    const PageTables& tables_;
    bool selectingCombos_ = false;
    bool combosSelected_ = false;  // the last run of the stages that selects them has ended
    bool shown_ = false;
    bool readingAgain_ = false;
    std::int32_t firstShow_ = 0;
    std::int32_t stageCounter_ = 0;
    std::uint32_t periodicCounter_ = 0;
};

}  // namespace qhn::device_utility
