/*
 * Sets up the page from template 134 with an empty control list and default-valued tables.
 */
#include "config6_page.h"

#include "page_template.h"

namespace qhn::device_utility {

namespace {

const PageTables& Config6Tables() {
    static const PageTables tables{};
    return tables;
}

}  // namespace

CDialogConfigTab6::CDialogConfigTab6() : TabPage(PageTemplate(134, {}), Config6Tables()) {}

}  // namespace qhn::device_utility
