#include "files/private_copy.h"

#include <windows.h>

#include <atomic>
#include <optional>

#include "file_name_win32.h"
#include "files/text_file.h"
#include "text/system_code_page.h"

namespace qhn::files {

namespace {

std::atomic<unsigned> copies{0};
constexpr int kFolderAttempts = 100;

// The user's temporary folder in the ANSI code page, the form a library's narrow path takes, with
// its trailing backslash; nothing when there is none, or the code page cannot hold its name.
std::optional<std::string> temporaryFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return std::nullopt;
    return text::narrowOfWideExactly(std::u16string(folder, folder + length));
}

void remove(const std::string& path, BOOL (*removal)(LPCWSTR)) {
    if (const std::optional<std::wstring> name = wideFileName(path)) removal(name->c_str());
}

}  // namespace

std::unique_ptr<PrivateCopy> PrivateCopy::make(const std::vector<uint8_t>& bytes,
                                               const std::string& name, std::string& error) {
    const std::optional<std::string> temporary = temporaryFolder();
    if (!temporary) {
        error = "no temporary folder whose name the system code page holds";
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
        madeError = CreateDirectoryW(wideFileName(folder).value_or(L"").c_str(), nullptr)
                        ? ERROR_SUCCESS
                        : GetLastError();
    }
    if (madeError != ERROR_SUCCESS) {
        error = "the folder " + folder + " cannot be made: error " + std::to_string(madeError);
        return nullptr;
    }
    const std::string path = folder + "\\" + name;
    error = writeTextFile(path, std::string(bytes.begin(), bytes.end()), FileAccess::kShared);
    if (!error.empty()) {
        remove(path, DeleteFileW);
        remove(folder, RemoveDirectoryW);
        return nullptr;
    }
    return std::unique_ptr<PrivateCopy>(new PrivateCopy(folder, path));
}

PrivateCopy::~PrivateCopy() {
    remove(path_, DeleteFileW);
    remove(folder_, RemoveDirectoryW);
}

}  // namespace qhn::files
