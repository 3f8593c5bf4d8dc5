#include "files/append_file.h"

#include <windows.h>

#include "file_name_win32.h"

namespace qhn::files {

namespace {

// The appenders' turn lock lies at 2^62 bytes, where no file's data reaches.
constexpr DWORD kTurnLockOffsetHigh = 0x40000000;

// Writes `text` at the end of the file and takes a part written back off again (a full disk),
// so the file ends where it did. The caller holds the appenders' turn lock.
std::string appendWhole(HANDLE file, const std::string& text) {
    LARGE_INTEGER before{};
    if (!GetFileSizeEx(file, &before) || !SetFilePointerEx(file, before, nullptr, FILE_BEGIN)) {
        return systemMessage(GetLastError());
    }
    DWORD written = 0;
    if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == 0) {
        return systemMessage(GetLastError());
    }
    if (written == text.size()) return {};
    if (!SetFilePointerEx(file, before, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) {
        return "only part of the line could be written (disk full?), and it cannot be undone: " +
               systemMessage(GetLastError());
    }
    return "only part of the line could be written (disk full?); that part is undone";
}

}  // namespace

// Not every implementation of the system finds a file's end and appends there in one step
// (Wine does not), so the appenders take turns through an exclusive lock on one byte far beyond
// any record file's end, which blocks neither readers nor the data; the turn's holder writes at
// the end it finds. Other programs may read meanwhile.
std::string appendInOneWrite(const std::string& path, const std::string& text) {
    const std::optional<std::wstring> name = wideFileName(path);
    if (!name) return "the name is not in the system code page";
    const HANDLE file =
        CreateFileW(name->c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return systemMessage(GetLastError());
    std::string error;
    OVERLAPPED turn{};
    turn.OffsetHigh = kTurnLockOffsetHigh;
    if (!text.empty() && !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &turn)) {
        error = systemMessage(GetLastError());
    } else if (!text.empty()) {
        error = appendWhole(file, text);
        UnlockFileEx(file, 0, 1, 0, &turn);
    }
    CloseHandle(file);
    return error;
}

}  // namespace qhn::files
