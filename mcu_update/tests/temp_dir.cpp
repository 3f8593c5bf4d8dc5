#include "temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "image_layout.h"

namespace qhn::mcu::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mcu_update_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::string file = path_ + "/" + name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::vector<uint8_t> makeImage(size_t size, const std::string& version) {
    std::vector<uint8_t> image(size);
    for (size_t i = 0; i < size; ++i) image[i] = static_cast<uint8_t>((i * 7 + i / 251) & 0xFF);
    for (size_t i = 0; i < version.size() && kVersionBlockOffset + i < size; ++i) {
        image[kVersionBlockOffset + i] = static_cast<uint8_t>(version[i]);
    }
    return image;
}

}  // namespace qhn::mcu::test
