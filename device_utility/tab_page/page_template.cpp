/*
 * Gives page templates one shared size, font and child style, leaving only id and controls to the
 * caller.
 */
#include "page_template.h"

#include <utility>

namespace qhn::device_utility {

ui::DialogTemplate PageTemplate(int templateId, std::vector<ui::ControlTemplate> controls) {
    return {templateId,         "", 466, 235, "MS Shell Dlg", 8, ui::DialogStyle::Child,
            std::move(controls)};
}

}  // namespace qhn::device_utility
