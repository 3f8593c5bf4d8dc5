#pragma once

#include "device_utility/tab_page/table_page.h"

namespace qhn::device_utility {

// "RFID": switches the RFID reader, writes the card number of one slot and lists all 10.
class CDialogConfigTab6 : public TablePage {
  public:
    CDialogConfigTab6();

    bool OnInitDialog() override;

  private:
    static const PageTables& Tables();

    void OnSetCardNumber();
    void OnRefresh();
};

}  // namespace qhn::device_utility
