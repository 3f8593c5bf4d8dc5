#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "device_utility/tab_page/table_page.h"

namespace qhn::device_utility {

enum class TrackerItem : int;
struct TextSetting;
struct ChoiceSetting;
struct SmsContentSetting;

// "Tracker": WWAN, server, phone, tracker and SMS settings, read and written as a whole by "Get"
// and "Set" with a progress bar. The first showing reads every item on a timer and also fills
// the inputs (and selects the combo items) from what the device holds; "Set" skips, and names
// as not set, every item whose value was neither read nor given by the user.
class CDialogConfigTab7 : public TablePage {
  public:
    CDialogConfigTab7();

    bool OnInitDialog() override;

  private:
    static const PageTables& Tables();

    void OnGetAll();
    void OnSetAll();
    void OnPhoneSlotChanged();

    void ShowProgress(int step);
    void ReadStep(TrackerItem item);
    // A stage of the first showing: the step's read, then the progress bar.
    void ReadStepWithProgress(int step);
    // Returns false when the item was not set: refused before the call, or by the device.
    bool WriteStep(TrackerItem item);

    void Read(const TextSetting& setting, bool fillInput);
    void Read(const ChoiceSetting& setting, bool fillInput);
    void Read(const SmsContentSetting& setting, bool fillInput);
    bool Write(const TextSetting& setting);
    bool Write(const ChoiceSetting& setting);
    bool Write(const SmsContentSetting& setting);

    int PhoneSlot() const;

    // The SMS coding type last read; picks the SMS content call. Unknown until read.
    std::int32_t smsCoding_ = -1;
    // Inputs and combos holding a value read from the device or given by the user; "Set" sends
    // no other.
    std::set<int> known_;
};

}  // namespace qhn::device_utility
