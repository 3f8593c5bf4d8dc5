#pragma once

#include "device_utility/tab_page/table_page.h"
#include "device_utility/utility_dlg.h"

namespace qhn::device_utility::test {

// The main window's page as the table-driven page it is (every page but Event).
inline TablePage& TablePageAt(CQHN5876_UtilityDlg& dialog, PageIndex index) {
    return dynamic_cast<TablePage&>(dialog.Page(index));
}

}  // namespace qhn::device_utility::test
