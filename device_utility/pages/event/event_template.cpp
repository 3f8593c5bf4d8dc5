#include "event_template.h"

#include "page_template.h"

namespace qhn::device_utility {

const ui::DialogTemplate& EventTemplate() {
    static const ui::DialogTemplate pageTemplate =
        PageTemplate(137, {{kEventList, ui::ControlKind::ListBox, "", 7, 7, 452, 221,
                            ui::Style::Border | ui::Style::VScroll | ui::Style::Notify |
                                ui::Style::NoIntegralHeight}});
    return pageTemplate;
}

}  // namespace qhn::device_utility
