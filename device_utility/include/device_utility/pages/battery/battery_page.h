#pragma once

#include <cstdint>

#include "device_utility/tab_page/table_page.h"

namespace qhn::device_utility {

// The battery alarms that came between two turns of the page's UI thread.
struct BatteryAlarms {
    bool raised = false;
    std::uint8_t lastCodeWithText = 0;  // 0: none came with a text of its own
};

// "Battery": the backup battery's state and the smart battery's voltage, temperature and
// capacity, read in four stages and then one per tick in rotation, and the red alarm text that
// the device's battery alarm raises over the backup battery's state until "Clear".
class CDialogConfigTab8 : public TablePage {
  public:
    CDialogConfigTab8();
    ~CDialogConfigTab8() override;

    bool OnInitDialog() override;
    void OnDestroy() override;

    // 1 while the alarm is shown, else 0.
    std::int32_t AlarmFlag() const { return alarm_; }
    // UI thread: shows the alarm when the library's callback raised one since the last turn.
    void ApplyCallbacks(const BatteryAlarms& alarms);

  private:
    static const PageTables& Tables();

    // Shows the alarm of the device's code; a code without a text keeps the text shown before.
    void ShowAlarm(std::uint8_t code);
    void ReadBackupState();
    void OnClear();
    void OnUpdate();

    std::int32_t alarm_ = 0;
};

}  // namespace qhn::device_utility
