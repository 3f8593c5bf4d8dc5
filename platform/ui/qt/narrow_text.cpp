#include "qt/narrow_text.h"

#include "text/utf_conversion.h"

namespace qhn::ui::qt {

QString toQString(const std::string& text) {
    const std::u16string wide = text::utf16Keeping(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string fromQString(const QString& text) {
    return text::utf8Keeping(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                 static_cast<std::size_t>(text.size())));
}

}  // namespace qhn::ui::qt
