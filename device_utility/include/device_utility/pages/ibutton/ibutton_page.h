#pragma once

#include "device_utility/tab_page/table_page.h"

namespace qhn::device_utility {

// "iButton": switches the iButton reader, reads and writes one key slot and lists all 50.
class CDialogConfigTab5 : public TablePage {
  public:
    CDialogConfigTab5();

    bool OnInitDialog() override;

  private:
    static const PageTables& Tables();

    void OnGetKey();
    void OnSetKey();
    void OnRefresh();
};

}  // namespace qhn::device_utility
