#include "files/append_file.h"

#include <windows.h>

namespace qhn::files {

namespace {

// The appenders' turn lock lies at 2^62 bytes, where no file's data reaches.
constexpr DWORD kTurnLockOffsetHigh = 0x40000000;

std::string systemMessage(DWORD code) {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    return message.empty() ? "system error " + std::to_string(code) : message;
}

}  // namespace

// FILE_APPEND_DATA without FILE_WRITE_DATA makes every write go to the end of the file, as
// O_APPEND does; other programs may read and append meanwhile. Not every implementation of the
// system finds the end and writes there in one step (Wine does not), so the appenders also take
// turns through an exclusive lock on one byte far beyond any record file's end, which blocks
// neither readers nor the data.
std::string appendInOneWrite(const std::string& path, const std::string& text) {
    const HANDLE file =
        CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return systemMessage(GetLastError());
    std::string error;
    OVERLAPPED turn{};
    turn.OffsetHigh = kTurnLockOffsetHigh;
    if (!text.empty() && !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &turn)) {
        error = systemMessage(GetLastError());
    } else if (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
            error = systemMessage(GetLastError());
        } else if (written != text.size()) {
            error = "only part of the line could be written (disk full?)";
        }
        UnlockFileEx(file, 0, 1, 0, &turn);
    }
    CloseHandle(file);
    return error;
}

}  // namespace qhn::files
