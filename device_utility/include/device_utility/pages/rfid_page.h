#pragma once

#include "device_utility/tab_page/tab_page.h"

namespace qhn::device_utility {

// "RFID": switches the RFID reader, writes the card number of one slot and lists all 10.
class CDialogConfigTab6 : public TabPage {
  public:
    CDialogConfigTab6();

    bool OnInitDialog() override;
    // The reader state and the list, read at once.
    void RunFirstShowActions() override;

  private:
    void OnSetCardNumber();
    void OnRefresh();
};

}  // namespace qhn::device_utility
