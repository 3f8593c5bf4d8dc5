#pragma once

#include <string>

namespace qhn::files {

// Who may read a file written.
enum class FileAccess {
    kShared,     // as the system gives new files (the umask on Linux, the folder's on Windows)
    kOwnerOnly,  // its owner alone (mode 0600; on Windows an access list with the owner only)
};

// Writes contents to path (a UTF-8 name), replacing what is there. An existing file written
// with kOwnerOnly loses the access others had. Returns "" on success, else why it failed.
std::string writeTextFile(const std::string& path, const std::string& contents, FileAccess access);

// Reads the whole file at path (a UTF-8 name) into contents, as readRegularFile reads (nothing
// waits, regular files only, at most 4 MiB). Returns "" on success, else why it failed.
std::string readTextFile(const std::string& path, std::string& contents);

// Writes contents to a temporary file beside path, then puts it in path's place in one step, so
// that path holds either the old contents or the new ones whatever happens (a full disk, a
// kill). Returns "" on success, else why it failed (path is then as it was).
std::string replaceTextFile(const std::string& path, const std::string& contents,
                            FileAccess access);

// The text with the line ends of text files written for people on this system: CRLF on Windows,
// where editors and tools expect them; LF elsewhere. Each LF becomes CRLF; one that already
// has its CR keeps it alone. The suite's readers take either.
std::string withSystemLineEnds(const std::string& text);

}  // namespace qhn::files
