#include "config3_page.h"

#include "page_template.h"

namespace qhn::device_utility {

namespace {

const PageTables& Config3Tables() {
    static const PageTables tables{};
    return tables;
}

}  // namespace

CDialogConfigTab3::CDialogConfigTab3() : TabPage(PageTemplate(131, {}), Config3Tables()) {}

}  // namespace qhn::device_utility
