#include "temp_dir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "mcu_protocol/image_layout.h"

namespace qhn::mcu::test {

// A random name that nobody else holds: creating the directory fails when it exists.
TempDir::TempDir() {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("mcu_update_" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate.u8string();
            return;
        }
    }
    throw std::runtime_error("no temporary directory could be made");
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // Names are UTF-8 on every system, also where a narrow file name means the code page.
    const std::string file = path_ + "/" + name;
    std::ofstream out(std::filesystem::u8path(file), std::ios::binary);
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
