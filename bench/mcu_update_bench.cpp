// Full MCU update and check of a 256 KiB application area against the bootloader simulator with
// 115200-baud wire-time emulation. Prints the elapsed time of the transfer, the wire-time floor
// (every byte sent and received at 86.8 us), their ratio, and the CPU time the receiver thread
// uses while connected and idle for 5 s.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_bootloader_sim/firmware_image.h"
#include "mcu_bootloader_sim/wire_time.h"
#include "mcu_update.h"
#include "thread_cpu_time.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;

constexpr uint32_t kApplicationKib = 256;
constexpr auto kIdleTime = std::chrono::seconds(5);

double seconds(Clock::duration d) { return duration<double>(d).count(); }

// Returns false so that a caller can report the step and give up in one statement.
bool fail(const char* step, int32_t status) {
    std::fprintf(stderr, "benchmark: %s failed with status %d\n", step, status);
    return false;
}

// Alternates one block with one finish query until the query returns 1, so at least one block is
// attempted even if nothing is left; the first block status other than 1 ends the loop.
bool runBlocks(int32_t (*doBlock)(), int32_t (*isFinished)(int32_t*), const char* step) {
    int32_t percent = 0;
    do {
        const int32_t status = doBlock();
        if (status != 1) return fail(step, status);
    } while (isFinished(&percent) != 1);
    return true;
}

// Write, check, finish and reboot run in this order, and the first status other than 1 skips the
// rest.
bool transfer() {
    if (const int32_t s = MCU_Update_Start(); s != 1) return fail("start", s);
    if (!runBlocks(MCU_Update_DoUpdate, MCU_Update_IsUpdateFinish, "write")) return false;
    if (const int32_t s = MCU_Update_Check_Start(); s != 1) return fail("check start", s);
    if (!runBlocks(MCU_Update_DoCheck, MCU_Update_IsCheckFinish, "check")) return false;
    if (const int32_t s = MCU_Update_Finish(); s != 1) return fail("finish", s);
    if (const int32_t s = MCU_Update_Reboot(); s != 1) return fail("reboot", s);
    return true;
}

}  // namespace

int main() {
    qhn::mcu_sim::SimulatorOptions options;
    options.wireTime = true;
    qhn::mcu_sim::McuBootloaderSimulator simulator(options);
    // Already in update mode: the 5 s settling pause after switching modes is not transfer time.
    simulator.setMode(1);
    setenv("QHN_COM5", simulator.slavePath().c_str(), 1);

    // The process id keeps runs at the same time from overwriting each other's image.
    const std::string imagePath = "/tmp/qhn_bench_" + std::to_string(getpid()) + ".BIN";
    const auto image = qhn::mcu_sim::makeMcuImage("QH695", kApplicationKib);
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the library loads it.
    std::ofstream(imagePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));

    // The library traces every frame on standard output; keep the figures readable.
    std::fflush(stdout);
    // Keeps the real standard output open under a second descriptor, to be put back before the
    // figures are printed.
    const int figures = dup(STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);

    // The receiver is found by difference: a thread id present after connecting but not before. If
    // several are new, the last one visited is kept.
    const auto before = qhn::bench::threadIds();
    bool ok = MCU_Update_Connect() == 1;
    std::string receiver;
    for (const auto& id : qhn::bench::threadIds()) {
        if (before.count(id) == 0) receiver = id;
    }
    char version[11] = {};
    // After a failure, ok skips the remaining update steps, while the idle wait and the cleanup
    // below still run.
    ok = ok && MCU_Update_LoadBinFile(imagePath.c_str(), version, sizeof version) == 1;

    const auto eraseStart = Clock::now();
    ok = ok && MCU_Update_EnterUpdateModeAndEraseFlash() == 1;
    const auto eraseTime = Clock::now() - eraseStart;

    // The simulator's counters include the erase exchange, so the count up to here is subtracted
    // to leave the transfer's bytes alone.
    const uint64_t bytesBefore = simulator.bytesReceived() + simulator.bytesSent();
    const auto transferStart = Clock::now();
    ok = ok && transfer();
    const auto transferTime = Clock::now() - transferStart;
    const uint64_t lineBytes = simulator.bytesReceived() + simulator.bytesSent() - bytesBefore;

    // Both readings are taken before disconnecting, so the difference covers only the idle
    // connection.
    const auto cpuBefore = qhn::bench::threadCpuTime(receiver);
    std::this_thread::sleep_for(kIdleTime);
    const auto idleCpu = qhn::bench::threadCpuTime(receiver) - cpuBefore;
    MCU_Update_Disconnect();
    std::remove(imagePath.c_str());

    // Flushed while output still goes to /dev/null, so that leftover trace text is dropped instead
    // of landing among the figures.
    std::fflush(stdout);
    dup2(figures, STDOUT_FILENO);
    if (!ok) return 1;

    // Both directions are added up as if they never overlapped. At 86.8 us a byte, 262144 bytes
    // (256 KiB) take about 22.8 s.
    const auto floor = qhn::mcu_sim::wireTime(lineBytes);
    // Compares from offset 0x10000 to the image's end; the first 64 KiB are left out of the
    // result.
    const bool flashMatches =
        std::equal(image.begin() + 0x10000, image.end(), simulator.flash().begin() + 0x10000);
    std::printf("MCU update benchmark: %u KiB application area, write and check, 115200 baud\n",
                kApplicationKib);
    std::printf("  enter update mode and erase   %8.3f s (includes the 200 ms settling pause)\n",
                seconds(eraseTime));
    std::printf("  transfer elapsed              %8.3f s\n", seconds(transferTime));
    std::printf("  wire-time floor               %8.3f s (%llu bytes at 86.8 us)\n", seconds(floor),
                static_cast<unsigned long long>(lineBytes));
    std::printf("  ratio elapsed / floor         %8.3f (target at most 1.05)\n",
                seconds(transferTime) / seconds(floor));
    // For example, 5 ms of processor time over the 5 s wait prints as 0.10 %.
    std::printf("  receiver CPU while idle %llds   %8.3f ms (%.2f %% of one core)\n",
                static_cast<long long>(kIdleTime.count()),
                duration<double, std::milli>(idleCpu).count(),
                100.0 * seconds(idleCpu) / seconds(kIdleTime));
    std::printf("  flash equals image            %s\n", flashMatches ? "yes" : "NO");
    // The exit status depends on the flash contents alone; a ratio above the target is printed but
    // does not fail the run.
    return flashMatches ? 0 : 1;
}
