#pragma once

#include <cstdint>
#include <filesystem>

namespace qhn::bench {

// Application area of the benchmarks' image, in KiB.
constexpr uint32_t kBenchApplicationKib = 256;

// Writes a QHN6958 MCU image with a kBenchApplicationKib application area to `path`.
bool writeBenchImage(const std::filesystem::path& path);

}  // namespace qhn::bench
