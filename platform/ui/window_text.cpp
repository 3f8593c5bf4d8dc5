#include "window_text.h"

#include "text/system_code_page.h"

namespace qhn::ui::detail {

std::string WindowText::narrow() const {
    if (const auto* wide = std::get_if<std::u16string>(&value_)) return text::narrowOfWide(*wide);
    return std::get<std::string>(value_);
}

std::u16string WindowText::wide() const {
    if (const auto* narrow = std::get_if<std::string>(&value_)) return text::wideOfNarrow(*narrow);
    return std::get<std::u16string>(value_);
}

bool WindowText::empty() const {
    return std::visit([](const auto& text) { return text.empty(); }, value_);
}

}  // namespace qhn::ui::detail
