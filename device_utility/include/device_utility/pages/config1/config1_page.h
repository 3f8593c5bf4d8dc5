#pragma once

#include "device_utility/tab_page/table_page.h"

namespace qhn::device_utility {

// "Config 1": the computer's identity and live inputs, the radios, the SIM card slot and the
// watchdog.
class CDialogConfigTab1 : public TablePage {
  public:
    CDialogConfigTab1();

    bool OnInitDialog() override;

  private:
    static const PageTables& Tables();

    void ReadBiosVersion();
    void OnUpdateSystemInfo();
};

}  // namespace qhn::device_utility
