#include "config8_page.h"

#include "page_template.h"

namespace qhn::device_utility {

namespace {

const PageTables& Config8Tables() {
    // No stages or reads yet; the periodic refresh re-arms itself every 200 ms.
    static const PageTables tables{{}, {}, {}, {}, 100, {}, 200};
    return tables;
}

}  // namespace

CDialogConfigTab8::CDialogConfigTab8() : TabPage(PageTemplate(136, {}), Config8Tables()) {}

}  // namespace qhn::device_utility
