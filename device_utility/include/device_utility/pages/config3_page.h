#pragma once

#include "device_utility/tab_page/tab_page.h"

namespace qhn::device_utility {

// "Config 3": low-battery protection, power type, delay times and the RTC wake-up alarm.
class CDialogConfigTab3 : public TabPage {
  public:
    CDialogConfigTab3();

  private:
    // Sets the device's clock to the computer's time of day, then sends the alarm time.
    void OnSetAlarmTimer();
};

}  // namespace qhn::device_utility
