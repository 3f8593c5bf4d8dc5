/*
 * Sets up the page from template 133 with an empty control list and default-valued tables.
 */
#include "config5_page.h"

#include "page_template.h"

namespace qhn::device_utility {

namespace {

const PageTables& Config5Tables() {
    static const PageTables tables{};
    return tables;
}

}  // namespace

CDialogConfigTab5::CDialogConfigTab5() : TabPage(PageTemplate(133, {}), Config5Tables()) {}

}  // namespace qhn::device_utility
