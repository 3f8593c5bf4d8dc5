/*
 * Opens a file by its wide name and returns it as a C stream with its size. Narrow names are
 * converted first, and both overloads meet in openWide. There ownership passes from the handle to
 * the descriptor to the stream, so each failure closes whichever of them holds the file at that
 * point.
 */
#include "files/regular_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <optional>
#include <string>

#include "file_name_win32.h"

namespace qhn::files {

namespace {

OpenedFile openWide(const wchar_t* path) {
    // Backup semantics let a directory open too, so it is told apart from a missing file.
    const HANDLE handle =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(handle);
        return {OpenOutcome::kNotRegularFile, nullptr, 0, {}};
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return {};
    }
    std::FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) {
        _close(fd);  // closes the handle too
        return {};
    }
    // The size comes as two 32-bit halves: a high half of 1 and a low half of 5 make 4294967301.
    const uint64_t size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    return {OpenOutcome::kOpened, file, size, {}};
}

}  // namespace

OpenedFile openRegularFile(const char* path) {
    const std::optional<std::wstring> name = wideFileName(path);
    if (!name)
        return {OpenOutcome::kCannotOpen, nullptr, 0, "the name is not in the system code page"};
    // An empty name gives the default result, kCannotOpen without a reason, for which
    // readRegularFile puts in its own line.
    return name->empty() ? OpenedFile{} : openWide(name->c_str());
}

OpenedFile openRegularFile(const std::u16string& path) {
    const std::wstring name(path.begin(), path.end());
    return name.empty() ? OpenedFile{} : openWide(name.c_str());
}

}  // namespace qhn::files
