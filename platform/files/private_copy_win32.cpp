#include "files/private_copy.h"

#include <windows.h>

#include <atomic>
#include <optional>

#include "files/text_file.h"
#include "text/system_conversion.h"
#include "text/utf_conversion.h"

namespace qhn::files {

namespace {

std::atomic<unsigned> copies{0};
constexpr int kFolderAttempts = 100;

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
    // The user's temporary folder is the user's alone (and the system's), and what is made in
    // it inherits that access. A name taken already (left by a process of the same number that
    // was killed) is passed over for the next.
    std::string folder;
    DWORD madeError = ERROR_ALREADY_EXISTS;
    for (int attempt = 0; attempt < kFolderAttempts && madeError == ERROR_ALREADY_EXISTS;
         ++attempt) {
        folder = *temporary + "qhn-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(GetTickCount64()) + "-" + std::to_string(copies++);
        madeError = CreateDirectoryW(text::wideOfUtf8(folder).c_str(), nullptr) ? ERROR_SUCCESS
                                                                                : GetLastError();
    }
    if (madeError != ERROR_SUCCESS) {
        error = "the folder " + folder + " cannot be made: error " + std::to_string(madeError);
        return nullptr;
    }
    const std::string path = folder + "\\" + name;
    error = writeTextFile(path, std::string(bytes.begin(), bytes.end()), FileAccess::kShared);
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
