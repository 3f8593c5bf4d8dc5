#include <windows.h>
// After windows.h:
#include <sddl.h>

#include <string>

#include "file_name_win32.h"
#include "files/text_file.h"

namespace qhn::files {

namespace {
constexpr const char* kNotInCodePage = "the name is not in the system code page";
}

std::string writeTextFile(const std::string& path, const std::string& contents, FileAccess access) {
    const std::optional<std::wstring> name = wideFileName(path);
    if (!name) return kNotInCodePage;
    // A protected access list that grants the file's owner alone full access.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (access == FileAccess::kOwnerOnly) {
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
                L"D:P(A;;FA;;;OW)", SDDL_REVISION_1, &descriptor, nullptr)) {
            return systemMessage(GetLastError());
        }
        attributes.lpSecurityDescriptor = descriptor;
    }
    // An existing file keeps its access list when truncated: it is replaced instead.
    if (access == FileAccess::kOwnerOnly) DeleteFileW(name->c_str());
    HANDLE file =
        CreateFileW(name->c_str(), GENERIC_WRITE, 0, descriptor != nullptr ? &attributes : nullptr,
                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (descriptor != nullptr) LocalFree(descriptor);
    if (file == INVALID_HANDLE_VALUE) return systemMessage(GetLastError());
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    const std::string error = ok && written == contents.size() ? "" : systemMessage(GetLastError());
    CloseHandle(file);
    return error;
}

std::string replaceTextFile(const std::string& path, const std::string& contents,
                            FileAccess access) {
    const std::string temporary = path + ".new." + std::to_string(GetCurrentProcessId());
    const std::optional<std::wstring> name = wideFileName(path);
    const std::optional<std::wstring> temporaryName = wideFileName(temporary);
    if (!name || !temporaryName) return kNotInCodePage;
    std::string error = writeTextFile(temporary, contents, access);
    if (error.empty() && !MoveFileExW(temporaryName->c_str(), name->c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = systemMessage(GetLastError());
    }
    if (!error.empty()) DeleteFileW(temporaryName->c_str());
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
