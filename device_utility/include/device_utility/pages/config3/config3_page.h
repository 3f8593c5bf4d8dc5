#pragma once

#include "device_utility/tab_page/table_page.h"

namespace qhn::device_utility {

// "Config 3": low-battery protection, power type, delay times and the RTC wake-up alarm.
class CDialogConfigTab3 : public TablePage {
  public:
    CDialogConfigTab3();

  private:
    static const PageTables& Tables();

    // Sets the device's clock to the computer's time of day, then sends the alarm time.
    void OnSetAlarmTimer();
};

}  // namespace qhn::device_utility
