#pragma once

#include "device_utility/tab_page/tab_page.h"

namespace qhn::device_utility {

// "iButton": switches the iButton reader, reads and writes one key slot and lists all 50.
class CDialogConfigTab5 : public TabPage {
  public:
    CDialogConfigTab5();

    bool OnInitDialog() override;
    // The reader state, the selected key and the list, read at once.
    void RunFirstShowActions() override;

  private:
    void OnGetKey();
    void OnSetKey();
    void OnRefresh();
};

}  // namespace qhn::device_utility
