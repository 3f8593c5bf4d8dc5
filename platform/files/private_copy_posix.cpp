/*
 * Makes a fresh folder, writes the bytes into one file in it, and hands both names to the object,
 * whose destructor removes them.
 */
#include "files/private_copy.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/text_file.h"

namespace qhn::files {

std::unique_ptr<PrivateCopy> PrivateCopy::make(const std::vector<uint8_t>& bytes,
                                               const std::string& name, std::string& error) {
    const char* temporary = std::getenv("TMPDIR");
    std::string folder =
        std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
        "/qhn-XXXXXX";
    // mkdtemp makes the folder with mode 0700.
    if (::mkdtemp(folder.data()) == nullptr) {
        error = std::strerror(errno);
        return nullptr;
    }
    // mkdtemp has replaced the X's inside folder by now; a path built earlier would name a folder
    // that does not exist.
    const std::string path = folder + "/" + name;
    error = writeTextFile(path, std::string(bytes.begin(), bytes.end()), FileAccess::kOwnerOnly);
    // A failed write may leave a file behind, and rmdir takes only an empty folder, so the file
    // goes first.
    if (!error.empty()) {
        ::unlink(path.c_str());
        ::rmdir(folder.c_str());
        return nullptr;
    }
    return std::unique_ptr<PrivateCopy>(new PrivateCopy(folder, path));
}

PrivateCopy::~PrivateCopy() {
    ::unlink(path_.c_str());
    ::rmdir(folder_.c_str());
}

}  // namespace qhn::files
