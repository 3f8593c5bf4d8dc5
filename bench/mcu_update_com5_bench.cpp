// Full MCU update and check of a 256 KiB application area through COM5, against a bootloader
// simulator that runs as a program of its own with wire-time emulation: on Windows (or under
// Wine) COM5 is the line to it. Prints the elapsed time of the transfer as the caller sees it;
// the simulator's --transfer-report gives the line bytes and the wire floor of the same
// transfer. The library's trace goes to standard output, the figures to standard error.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "mcu_bootloader_sim/firmware_image.h"
#include "mcu_update/mcu_update.h"
#include "update_transfer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kApplicationKib = 256;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool writeImage(const std::filesystem::path& path) {
    const auto image = qhn::mcu_sim::makeMcuImage("QH695", kApplicationKib);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

int main() {
    std::error_code error;
    const std::filesystem::path imagePath =
        std::filesystem::temp_directory_path(error) / "qhn_mcu_update_com5_bench.BIN";
    if (error || !writeImage(imagePath)) {
        std::fprintf(stderr, "benchmark: cannot write the image\n");
        return 1;
    }
    char version[11] = {};
    bool ok = MCU_Update_Connect() == 1 &&
              MCU_Update_LoadBinFile(imagePath.string().c_str(), version, sizeof version) == 1 &&
              MCU_Update_EnterUpdateModeAndEraseFlash() == 1;
    Clock::duration transferTime{};
    if (ok) {
        const auto start = Clock::now();
        ok = qhn::bench::transferImage();
        transferTime = Clock::now() - start;
    }
    MCU_Update_Disconnect();
    std::filesystem::remove(imagePath, error);
    if (!ok) {
        std::fprintf(stderr, "benchmark: the update through COM5 failed\n");
        return 1;
    }
    std::fprintf(stderr, "MCU update through COM5: %u KiB application area, write and check\n",
                 kApplicationKib);
    std::fprintf(stderr, "  transfer elapsed              %8.3f s\n", seconds(transferTime));
    return 0;
}
