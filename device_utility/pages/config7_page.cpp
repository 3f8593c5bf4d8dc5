/*
 * Sets up the page from template 135 with an empty control list and default-valued tables.
 */
#include "config7_page.h"

#include "page_template.h"

namespace qhn::device_utility {

namespace {

const PageTables& Config7Tables() {
    static const PageTables tables{};
    return tables;
}

}  // namespace

CDialogConfigTab7::CDialogConfigTab7() : TabPage(PageTemplate(135, {}), Config7Tables()) {}

}  // namespace qhn::device_utility
