// Full MCU update and check of a 256 KiB application area against the bootloader simulator with
// 115200-baud wire-time emulation, twice: through the library calls in a loop as the command-line
// tool makes them, and through the MCU update utility's dialog on the Qt backend. Prints for each
// the elapsed time of the transfer, the wire-time floor (every byte sent and received at
// 86.8 us) and their ratio, and the CPU time the receiver thread uses while connected and idle
// for 5 s.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "gui_path.h"
#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_bootloader_sim/firmware_image.h"
#include "mcu_bootloader_sim/wire_time.h"
#include "mcu_update/mcu_update.h"
#include "thread_cpu_time.h"
#include "update_transfer.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;

constexpr uint32_t kApplicationKib = 256;
constexpr auto kIdleTime = std::chrono::seconds(5);

double seconds(Clock::duration d) { return duration<double>(d).count(); }

}  // namespace

int main() {
    qhn::mcu_sim::SimulatorOptions options;
    options.wireTime = true;
    qhn::mcu_sim::McuBootloaderSimulator simulator(options);
    // Already in update mode: the 5 s settling pause after switching modes is not transfer time.
    simulator.setMode(1);
    setenv("QHN_COM5", simulator.slavePath().c_str(), 1);

    const std::string imagePath = "/tmp/qhn_bench_" + std::to_string(getpid()) + ".BIN";
    const auto image = qhn::mcu_sim::makeMcuImage("QH695", kApplicationKib);
    std::ofstream(imagePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));

    // The library traces every frame on standard output; keep the figures readable.
    std::fflush(stdout);
    const int figures = dup(STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);

    const auto before = qhn::bench::threadIds();
    bool ok = MCU_Update_Connect() == 1;
    std::string receiver;
    for (const auto& id : qhn::bench::threadIds()) {
        if (before.count(id) == 0) receiver = id;
    }
    char version[11] = {};
    ok = ok && MCU_Update_LoadBinFile(imagePath.c_str(), version, sizeof version) == 1;

    const auto eraseStart = Clock::now();
    ok = ok && MCU_Update_EnterUpdateModeAndEraseFlash() == 1;
    const auto eraseTime = Clock::now() - eraseStart;

    const uint64_t bytesBefore = simulator.bytesReceived() + simulator.bytesSent();
    const auto transferStart = Clock::now();
    ok = ok && qhn::bench::transferImage();
    const auto transferTime = Clock::now() - transferStart;
    const uint64_t lineBytes = simulator.bytesReceived() + simulator.bytesSent() - bytesBefore;

    const auto cpuBefore = qhn::bench::threadCpuTime(receiver);
    std::this_thread::sleep_for(kIdleTime);
    const auto idleCpu = qhn::bench::threadCpuTime(receiver) - cpuBefore;
    MCU_Update_Disconnect();
    const bool flashMatches =
        std::equal(image.begin() + 0x10000, image.end(), simulator.flash().begin() + 0x10000);

    const qhn::bench::GuiFigures gui =
        ok ? qhn::bench::measureGuiPath(imagePath, image) : qhn::bench::GuiFigures{};
    std::remove(imagePath.c_str());

    std::fflush(stdout);
    dup2(figures, STDOUT_FILENO);
    if (!ok) return 1;

    const auto floor = qhn::mcu_sim::wireTime(lineBytes);
    std::printf("MCU update benchmark: %u KiB application area, write and check, 115200 baud\n",
                kApplicationKib);
    std::printf("  enter update mode and erase   %8.3f s (includes the 200 ms settling pause)\n",
                seconds(eraseTime));
    std::printf("                                 command line       GUI (Qt, offscreen)\n");
    std::printf("  transfer elapsed              %8.3f s", seconds(transferTime));
    if (gui.measured) std::printf("         %8.3f s", seconds(gui.elapsed));
    std::printf("\n  wire-time floor               %8.3f s", seconds(floor));
    if (gui.measured)
        std::printf("         %8.3f s", seconds(qhn::mcu_sim::wireTime(gui.lineBytes)));
    std::printf("\n  line bytes                    %8llu  ",
                static_cast<unsigned long long>(lineBytes));
    if (gui.measured) std::printf("         %8llu", static_cast<unsigned long long>(gui.lineBytes));
    std::printf("\n  ratio elapsed / floor         %8.3f", seconds(transferTime) / seconds(floor));
    if (gui.measured) {
        std::printf("           %8.3f",
                    seconds(gui.elapsed) / seconds(qhn::mcu_sim::wireTime(gui.lineBytes)));
    }
    std::printf("\n  target ratio at most          %8.3f           %8.3f\n", 1.05, 1.03);
    std::printf("  flash equals image            %8s", flashMatches ? "yes" : "NO");
    if (gui.measured) std::printf("           %8s", gui.flashMatches ? "yes" : "NO");
    std::printf("\n  receiver CPU while idle %llds   %8.3f ms (%.3f %% of one core)\n",
                static_cast<long long>(kIdleTime.count()),
                duration<double, std::milli>(idleCpu).count(),
                100.0 * seconds(idleCpu) / seconds(kIdleTime));
    return flashMatches && (!gui.measured || gui.flashMatches) ? 0 : 1;
}
