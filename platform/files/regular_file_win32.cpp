#include "files/regular_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <optional>
#include <string>

#include "text/utf_conversion.h"

namespace qhn::files {

OpenedFile openRegularFile(const char* path) {
    // A path that is not UTF-8 is refused rather than opened under a name with U+FFFD.
    const std::optional<std::u16string> units = text::utf16Refusing(path);
    if (!units || units->empty()) return {};
    const std::wstring wide(units->begin(), units->end());
    // Backup semantics let a directory open too, so it is told apart from a missing file.
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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
    const uint64_t size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    return {OpenOutcome::kOpened, file, size, {}};
}

}  // namespace qhn::files
