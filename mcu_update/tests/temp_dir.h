#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qhn::mcu::test {

// A fresh directory for test files, removed with everything in it at destruction.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file in the directory and returns its path.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;

  private:
    std::string path_;
};

// A firmware image of `size` bytes with a recognisable byte pattern and `version` at the version
// block (offset 0xFFE0) where it fits.
std::vector<uint8_t> makeImage(size_t size, const std::string& version = "QH695V01");

}  // namespace qhn::mcu::test
