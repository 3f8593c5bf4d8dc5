#pragma once

#include "device_utility/tab_page/table_page.h"

namespace qhn::device_utility {

// "Config 2": display, audio, general-purpose I/O, wake-on-LAN, external 12 V, heater and video.
class CDialogConfigTab2 : public TablePage {
  public:
    CDialogConfigTab2();

    bool OnInitDialog() override;

  private:
    static const PageTables& Tables();

    void ShowLevelOf(int trackBarId, int editId);
};

}  // namespace qhn::device_utility
