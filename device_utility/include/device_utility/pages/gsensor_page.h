#pragma once

#include <cstdint>

#include "device_utility/tab_page/tab_page.h"

namespace qhn::device_utility {

// "G-Sensor": reads and writes one register of the accelerometer, lists its registers and shows
// the live X, Y and Z acceleration while the page is visible.
class CDialogConfigTab4 : public TabPage {
  public:
    CDialogConfigTab4();

    bool OnInitDialog() override;

  private:
    // The first showing writes the value entry (starting the measurements), reads the selected
    // register back, then fills the list.
    std::int32_t StageCount() const override;
    void RunStageStep(std::int32_t stage) override;
    void RunPeriodicStep() override;

    void OnWriteRegister();
    void OnReadRegister();
    void OnRefresh();
    void ShowAcceleration();
};

}  // namespace qhn::device_utility
