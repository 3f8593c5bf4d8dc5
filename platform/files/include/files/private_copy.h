#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qhn::files {

// Bytes in a file that its owner alone may read or change, in a folder made for it alone in the
// temporary folder (mode 0700 on POSIX; on Windows the user's own temporary folder, whose access
// it inherits), both removed with the object. A program hands a library this copy of a user's file, so that what it
// checked (a fingerprint) is exactly what the library reads, however the original changes.
class PrivateCopy {
  public:
    // The copy named `name` (a plain file name); nothing, with the reason in `error`, when it
    // cannot be made.
    static std::unique_ptr<PrivateCopy> make(const std::vector<uint8_t>& bytes,
                                             const std::string& name, std::string& error);
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    const std::string& path() const { return path_; }

  private:
    PrivateCopy(std::string folder, std::string path)
        : folder_(std::move(folder)), path_(std::move(path)) {}

    std::string folder_;
    std::string path_;
};

}  // namespace qhn::files
