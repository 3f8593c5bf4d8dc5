// Full MCU update and check of a 256 KiB application area through COM5, against a bootloader
// simulator that runs as a program of its own with wire-time emulation: on Windows (or under
// Wine) COM5 is the line to it. Prints the elapsed time of the transfer as the caller sees it,
// then the processor time the threads the connection started use while it stays connected and
// idle for 20 s; the simulator's --transfer-report gives the line bytes and the wire floor of the
// same transfer. The library's trace goes to standard output, the figures to standard error.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "bench_image.h"
#include "mcu_update/mcu_update.h"
#include "thread_cpu_time.h"
#include "update_transfer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for a clock that counts whole 10 ms ticks (Wine's thread times) to show 0.05 %.
constexpr auto kIdleTime = std::chrono::seconds(20);

double seconds(std::chrono::nanoseconds d) { return std::chrono::duration<double>(d).count(); }

std::chrono::nanoseconds cpuTimeOf(const std::set<std::string>& threads) {
    std::chrono::nanoseconds total{};
    for (const auto& id : threads) total += qhn::bench::threadCpuTime(id);
    return total;
}

}  // namespace

int main() {
    std::error_code error;
    const std::filesystem::path imagePath =
        std::filesystem::temp_directory_path(error) / "qhn_mcu_update_com5_bench.BIN";
    if (error || !qhn::bench::writeBenchImage(imagePath)) {
        std::fprintf(stderr, "benchmark: cannot write the image\n");
        return 1;
    }
    const auto before = qhn::bench::threadIds();
    bool ok = MCU_Update_Connect() == 1;
    // The receiver, and whatever else connecting started.
    std::set<std::string> connection;
    for (const auto& id : qhn::bench::threadIds()) {
        if (before.count(id) == 0) connection.insert(id);
    }
    char version[11] = {};
    ok = ok && MCU_Update_LoadBinFile(imagePath.string().c_str(), version, sizeof version) == 1 &&
         MCU_Update_EnterUpdateModeAndEraseFlash() == 1;
    Clock::duration transferTime{};
    if (ok) {
        const auto start = Clock::now();
        ok = qhn::bench::transferImage();
        transferTime = Clock::now() - start;
    }
    const auto cpuBefore = cpuTimeOf(connection);
    if (ok) std::this_thread::sleep_for(kIdleTime);
    const auto idleCpu = cpuTimeOf(connection) - cpuBefore;
    MCU_Update_Disconnect();
    std::filesystem::remove(imagePath, error);
    if (!ok) {
        std::fprintf(stderr, "benchmark: the update through COM5 failed\n");
        return 1;
    }
    std::fprintf(stderr, "MCU update through COM5: %u KiB application area, write and check\n",
                 qhn::bench::kBenchApplicationKib);
    std::fprintf(stderr, "  transfer elapsed              %8.3f s\n", seconds(transferTime));
    std::fprintf(stderr, "  receiver CPU while idle %llds   %8.3f ms (%.3f %% of one core)\n",
                 static_cast<long long>(kIdleTime.count()), seconds(idleCpu) * 1000,
                 100.0 * seconds(idleCpu) / seconds(kIdleTime));
    return 0;
}
