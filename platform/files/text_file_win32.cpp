#include <windows.h>
// After windows.h:
#include <sddl.h>

#include <string>

#include "files/text_file.h"
#include "text/system_conversion.h"

namespace qhn::files {

namespace {

std::string LastErrorText() {
    char text[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   GetLastError(), 0, text, sizeof text, nullptr);
    std::string message = text;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(GetLastError()) : message;
}

}  // namespace

std::string writeTextFile(const std::string& path, const std::string& contents, FileAccess access) {
    // A protected access list that grants the file's owner alone full access.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (access == FileAccess::kOwnerOnly) {
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
                L"D:P(A;;FA;;;OW)", SDDL_REVISION_1, &descriptor, nullptr)) {
            return LastErrorText();
        }
        attributes.lpSecurityDescriptor = descriptor;
    }
    const std::wstring name = text::wideOfUtf8(path);
    // An existing file keeps its access list when truncated: it is replaced instead.
    if (access == FileAccess::kOwnerOnly) DeleteFileW(name.c_str());
    HANDLE file =
        CreateFileW(name.c_str(), GENERIC_WRITE, 0, descriptor != nullptr ? &attributes : nullptr,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (descriptor != nullptr) LocalFree(descriptor);
    if (file == INVALID_HANDLE_VALUE) return LastErrorText();
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    const std::string error = ok && written == contents.size() ? "" : LastErrorText();
    CloseHandle(file);
    return error;
}

std::string replaceTextFile(const std::string& path, const std::string& contents,
                            FileAccess access) {
    const std::string temporary = path + ".new." + std::to_string(GetCurrentProcessId());
    std::string error = writeTextFile(temporary, contents, access);
    if (error.empty() &&
        !MoveFileExW(text::wideOfUtf8(temporary).c_str(), text::wideOfUtf8(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = LastErrorText();
    }
    if (!error.empty()) DeleteFileW(text::wideOfUtf8(temporary).c_str());
    return error;
}

std::string withSystemLineEnds(const std::string& text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
        lines += text[i];
    }
    return lines;
}

}  // namespace qhn::files
