#include <windows.h>
// After windows.h:
#include <sddl.h>

#include <atomic>
#include <optional>

#include "files/private_copy.h"
#include "files/text_file.h"
#include "text/system_conversion.h"
#include "text/utf_conversion.h"

namespace qhn::files {

namespace {

std::atomic<unsigned> copies{0};

// The user's temporary folder as UTF-8, with its trailing backslash.
std::optional<std::string> temporaryFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return std::nullopt;
    return text::utf8Refusing(std::u16string(folder, folder + length));
}

}  // namespace

std::unique_ptr<PrivateCopy> PrivateCopy::make(const std::vector<uint8_t>& bytes,
                                               const std::string& name, std::string& error) {
    const std::optional<std::string> temporary = temporaryFolder();
    if (!temporary) {
        error = "no temporary folder";
        return nullptr;
    }
    const std::string folder = *temporary + "qhn-" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(copies++);
    // A protected access list that grants the folder's owner alone full access, inherited by the
    // file made in it.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:P(A;OICI;FA;;;OW)", SDDL_REVISION_1, &descriptor, nullptr)) {
        error = "error " + std::to_string(GetLastError());
        return nullptr;
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    const BOOL made = CreateDirectoryW(text::wideOfUtf8(folder).c_str(), &attributes);
    const DWORD madeError = GetLastError();
    LocalFree(descriptor);
    if (!made) {
        error = "the folder " + folder + " cannot be made: error " + std::to_string(madeError);
        return nullptr;
    }
    const std::string path = folder + "\\" + name;
    error = writeTextFile(path, std::string(bytes.begin(), bytes.end()), FileAccess::kOwnerOnly);
    if (!error.empty()) {
        DeleteFileW(text::wideOfUtf8(path).c_str());
        RemoveDirectoryW(text::wideOfUtf8(folder).c_str());
        return nullptr;
    }
    return std::unique_ptr<PrivateCopy>(new PrivateCopy(folder, path));
}

PrivateCopy::~PrivateCopy() {
    DeleteFileW(text::wideOfUtf8(path_).c_str());
    RemoveDirectoryW(text::wideOfUtf8(folder_).c_str());
}

}  // namespace qhn::files
