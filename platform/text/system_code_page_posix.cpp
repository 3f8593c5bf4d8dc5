/*
 * Treats narrow texts as UTF-8 by forwarding to the UTF rules: the plain conversions keep
 * ill-formed parts, the exact ones return nothing for them.
 */
#include "text/system_code_page.h"

#include "text/utf_conversion.h"

namespace qhn::text {

std::u16string wideOfNarrow(std::string_view narrow) { return utf16Keeping(narrow); }

std::string narrowOfWide(std::u16string_view wide) { return utf8Keeping(wide); }

std::optional<std::string> narrowOfWideExactly(std::u16string_view wide) {
    return utf8Refusing(wide);
}

std::optional<std::u16string> wideOfNarrowExactly(std::string_view narrow) {
    return utf16Refusing(narrow);
}

}  // namespace qhn::text
