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

// Reads the whole file at path (a UTF-8 name) into contents. Returns "" on success, else why it
// failed.
std::string readTextFile(const std::string& path, std::string& contents);

}  // namespace qhn::files
