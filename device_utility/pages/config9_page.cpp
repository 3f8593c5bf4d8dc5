/*
 * Sets up the page from template 137 with an empty control list and default-valued tables.
 */
#include "config9_page.h"

#include "page_template.h"

namespace qhn::device_utility {

namespace {

const PageTables& Config9Tables() {
    static const PageTables tables{};
    return tables;
}

}  // namespace

CDialogConfigTab9::CDialogConfigTab9() : TabPage(PageTemplate(137, {}), Config9Tables()) {}

}  // namespace qhn::device_utility
