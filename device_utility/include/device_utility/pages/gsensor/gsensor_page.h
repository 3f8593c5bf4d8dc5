#pragma once

#include "device_utility/tab_page/table_page.h"

namespace qhn::device_utility {

// "G-Sensor": reads and writes one register of the accelerometer, lists its registers and shows
// the live X, Y and Z acceleration while the page is visible.
class CDialogConfigTab4 : public TablePage {
  public:
    CDialogConfigTab4();

    bool OnInitDialog() override;

  private:
    static const PageTables& Tables();

    void OnWriteRegister();
    void OnReadRegister();
    void OnRefresh();
    void ShowAcceleration();
};

}  // namespace qhn::device_utility
