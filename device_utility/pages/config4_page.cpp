#include "config4_page.h"

#include "page_template.h"

namespace qhn::device_utility {

namespace {

const PageTables& Config4Tables() {
    // No stages or reads yet; the periodic refresh re-arms itself every 200 ms.
    static const PageTables tables{{}, {}, {}, {}, 100, {}, 200};
    return tables;
}

}  // namespace

CDialogConfigTab4::CDialogConfigTab4() : TabPage(PageTemplate(132, {}), Config4Tables()) {}

}  // namespace qhn::device_utility
