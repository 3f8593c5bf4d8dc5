/*
 * Turns narrow names into wide ones for the system's wide calls, and error codes into one-line
 * messages.
 */
#include "file_name_win32.h"

#include <windows.h>

#include "text/system_code_page.h"

namespace qhn::files {

std::optional<std::wstring> wideFileName(const std::string& path) {
    const std::optional<std::u16string> wide = text::wideOfNarrowExactly(path);
    if (!wide) return std::nullopt;
    return std::wstring(wide->begin(), wide->end());
}

std::string systemMessage(unsigned long code) {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    // System messages usually end in a full stop and a line break, which would split the caller's
    // line. A code without a message gives length 0, so the number is reported instead.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return message.empty() ? "system error " + std::to_string(code) : message;
}

}  // namespace qhn::files
