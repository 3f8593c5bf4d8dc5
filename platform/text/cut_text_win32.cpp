#include "text/cut_text.h"

#include <windows.h>

#include "cut_utf8.h"

namespace qhn::text {

std::string cutText(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    const UINT codePage = GetACP();
    if (codePage == CP_UTF8) return detail::cutUtf8(text, maxBytes);
    // In a one-byte code page every byte is a character; in one of two-byte characters a lead
    // byte and the byte after it are one.
    std::size_t cut = 0;
    for (;;) {
        const bool lead = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[cut])) != FALSE;
        const std::size_t next = cut + (lead && cut + 1 < text.size() ? 2 : 1);
        if (next > maxBytes) break;
        cut = next;
    }
    return text.substr(0, cut);
}

}  // namespace qhn::text
