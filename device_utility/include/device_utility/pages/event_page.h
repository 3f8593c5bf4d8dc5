#pragma once

#include <cstdint>
#include <string>

#include "device_utility/tab_page/tab_page.h"
#include "power/suspender.h"

namespace qhn::device_utility {

// "Event": time-stamped lines for the system alarms and the sleep key that the device reports;
// a sleep-key press also suspends the computer. It reads nothing itself, so it is a plain tab
// page: the tab host only shows it.
class CDialogConfigTab9 : public TabPage {
  public:
    static constexpr int kLineLimit = 100;

    CDialogConfigTab9();
    ~CDialogConfigTab9() override;

    bool OnInitDialog() override;
    void OnDestroy() override;

    // The suspender that sleep-key presses use (the program passes the real one). With none,
    // every suspend is refused, so nothing but the program itself can put the computer to sleep.
    static void UseSuspender(power::Suspender* suspender);

    // What the library's callbacks post to the UI thread.
    void AddAlarmLines(std::uint8_t alarms);
    void OnSleepKey();

  private:
    void SuspendForKey();
    void AddLine(const std::string& text);

    int pendingKeys_ = 0;
    bool handlingKeys_ = false;
};

}  // namespace qhn::device_utility
