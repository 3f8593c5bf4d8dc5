#include "qt/narrow_text.h"

namespace qhn::ui::qt {

QString toQString(const detail::WindowText& text) {
    const std::u16string wide = text.wide();
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

detail::WindowText fromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

}  // namespace qhn::ui::qt
