#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device_utility/tab_page/tab_page.h"
#include "power/suspender.h"
#include "ui/types.h"

namespace qhn::device_utility {

class DeviceEvents;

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

    // UI thread: the events the library's callbacks brought since the last turn, shown in
    // order with the time each came, the lines of a turn added to the list at once. Every
    // press gives its line and its suspend; a press that comes while one is handled (its
    // suspend or failure box runs nested turns) waits with what follows it for its own turn.
    void ApplyCallbacks(const DeviceEvents& events);
    // Alarms dropped because more came between two turns than the page keeps.
    std::uint64_t DroppedEvents() const;

  private:
    void SuspendForKey(const ui::LocalTime& pressed);
    void AddLines(const std::vector<std::string>& texts);

    std::unique_ptr<DeviceEvents> waiting_;  // taken from the callbacks, not yet shown
    bool handlingKey_ = false;
};

}  // namespace qhn::device_utility
