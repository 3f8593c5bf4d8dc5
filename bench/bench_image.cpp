/*
 * Builds the benchmarks' MCU image in memory and writes it to a file, replacing an existing one.
 */
#include "bench_image.h"

#include <fstream>

#include "mcu_bootloader_sim/firmware_image.h"

namespace qhn::bench {

bool writeBenchImage(const std::filesystem::path& path) {
    const auto image = mcu_sim::makeMcuImage("QH695", kBenchApplicationKib);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    // Flushing first lets a late write error reach the returned result.
    return static_cast<bool>(out.flush());
}

}  // namespace qhn::bench
