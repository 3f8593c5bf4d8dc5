#include "own_text.h"

#include "text/utf_conversion.h"

namespace qhn::device_utility {

void SetOwnText(ui::Control control, const std::string& text, bool wide) {
    if (wide) {
        control.SetWindowText(text::utf16Keeping(text));
    } else {
        control.SetWindowText(text);
    }
}

}  // namespace qhn::device_utility
