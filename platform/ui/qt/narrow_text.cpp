/*
 * Both directions go through UTF-16, the form QString stores.
 */
#include "qt/narrow_text.h"

#include "control_state.h"

namespace qhn::ui::qt {

QString toQString(const std::string& text) {
    const std::u16string wide = detail::toUtf16(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string fromQString(const QString& text) {
    // Passing the length keeps null characters inside the text, where a terminated read would
    // stop.
    return detail::toUtf8(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                         static_cast<std::size_t>(text.size())));
}

}  // namespace qhn::ui::qt
