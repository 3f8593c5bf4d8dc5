#pragma once

#include "device_utility/tab_page/tab_page.h"

namespace qhn::device_utility {

// "Config 1": the computer's identity and live inputs, the radios, the SIM card slot and the
// watchdog.
class CDialogConfigTab1 : public TabPage {
  public:
    CDialogConfigTab1();

    bool OnInitDialog() override;

  private:
    void ReadBiosVersion();
    void OnUpdateSystemInfo();
};

}  // namespace qhn::device_utility
