#include "config2_page.h"

#include "page_template.h"

namespace qhn::device_utility {

namespace {

const PageTables& Config2Tables() {
    static const PageTables tables{};
    return tables;
}

}  // namespace

CDialogConfigTab2::CDialogConfigTab2() : TabPage(PageTemplate(130, {}), Config2Tables()) {}

}  // namespace qhn::device_utility
