/*
 * Narrow text is UTF-8 here, whatever the process's locale says.
 */
#include "text/cut_text.h"

#include "cut_utf8.h"

namespace qhn::text {

std::string cutText(const std::string& text, std::size_t maxBytes) {
    return detail::cutUtf8(text, maxBytes);
}

}  // namespace qhn::text
