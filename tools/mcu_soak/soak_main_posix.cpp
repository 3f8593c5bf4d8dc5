// qhn-mcu-soak: many full MCU updates with read-back check against the bootloader simulator,
// with random faults and line noise. Prints how many updates reported success and, of those,
// how many left a flash that differs from the image (must be 0), and whether any cycle hung
// (must not). Exit status 0 when both are 0.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "process/standard_descriptors.h"
#include "process/standard_options.h"
#include "soak_cycle.h"

namespace {

using Clock = std::chrono::steady_clock;

// A cycle takes well under a second; one still running after this long has hung.
constexpr auto kCycleLimit = std::chrono::seconds(60);
// Differs from 1, which main returns both for a failed setup and for a soak that found a wrong
// flash or a hang.
constexpr int kExitUsage = 2;

// Holds the values used for options the command line leaves out, since parse overwrites just the
// fields it is given.
struct Arguments {
    uint32_t cycles = 1000;
    uint64_t seed = 1;
    qhn::soak::DiceSettings dice{0.01, 0.02, 300};
};

// The cycle loop writes the tally and the watchdog copies it, so both hold main's mutex while the
// watchdog runs. hangs is set to 1 in the watchdog's copy alone.
struct Tally {
    uint32_t cycles = 0;
    uint64_t faults = 0;
    uint64_t noise = 0;
    uint32_t succeeded = 0;
    uint32_t succeededWithWrongFlash = 0;
    uint32_t failedWithCompleteFlash = 0;
    uint32_t hangs = 0;
};

// Reads the options as name and value pairs and leaves args partly overwritten when it returns
// false, so the caller must not use it then.
bool parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        char* end = nullptr;
        const char* value = argv[i + 1];
        if (option == "--cycles") {
            args.cycles = static_cast<uint32_t>(std::strtoul(value, &end, 10));
        } else if (option == "--seed") {
            args.seed = std::strtoull(value, &end, 10);
        } else if (option == "--fault-rate") {
            args.dice.faultRate = std::strtod(value, &end);
        } else if (option == "--noise-rate") {
            args.dice.noiseRate = std::strtod(value, &end);
        } else if (option == "--reply-ms") {
            args.dice.replyMs = static_cast<uint32_t>(std::strtoul(value, &end, 10));
        } else {
            return false;
        }
        // An unknown option has already returned, so end was set by one of the conversions. end ==
        // value means no number was found, as for "abc"; a leftover character rejects values such
        // as "12x".
        if (end == value || *end != '\0') return false;
    }
    // The program name plus whole pairs makes argc odd. With argc 4 the loop never looks at the
    // last word, and this test refuses it. Both range checks are false for NaN, so "nan", which
    // strtod accepts, is refused too.
    return argc % 2 == 1 && args.dice.faultRate >= 0 && args.dice.faultRate <= 1 &&
           args.dice.noiseRate >= 0 && args.dice.noiseRate <= 1 && args.dice.replyMs > 0;
}

void printFigures(std::FILE* out, const Arguments& args, const Tally& tally, double seconds) {
    std::fprintf(out,
                 "MCU soak: update and check against the simulator, seed %llu, fault rate %.4f per "
                 "request, noise rate %.4f per reply\n",
                 static_cast<unsigned long long>(args.seed), args.dice.faultRate,
                 args.dice.noiseRate);
    std::fprintf(out, "  cycles                                %8u\n", tally.cycles);
    std::fprintf(out, "  faults injected                       %8llu\n",
                 static_cast<unsigned long long>(tally.faults));
    std::fprintf(out, "  noise bursts injected                 %8llu\n",
                 static_cast<unsigned long long>(tally.noise));
    std::fprintf(out, "  updates reported successful           %8u\n", tally.succeeded);
    std::fprintf(out, "  reported successful, flash differs    %8u (must be 0)\n",
                 tally.succeededWithWrongFlash);
    std::fprintf(out, "  reported failed, flash complete       %8u\n",
                 tally.failedWithCompleteFlash);
    std::fprintf(out, "  hangs                                 %8u (must be 0)\n", tally.hangs);
    std::fprintf(out, "  elapsed                               %8.1f s\n", seconds);
    // The watchdog leaves with _exit, which does not flush stdio buffers, so without this the
    // figures of a hung soak could be lost.
    std::fflush(out);
}

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: qhn-mcu-soak [--cycles N] [--seed S] [--fault-rate P] "
                 "[--noise-rate P] [--reply-ms MS]\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Has to precede the dup and open below: with descriptor 1 closed, dup would fail, and open
    // could hand out a standard number.
    if (!qhn::process::ensureStandardDescriptorsOpen()) return 1;
    if (const auto answered =
            qhn::process::answerStandardOption(argc, argv, "qhn-mcu-soak", printUsage)) {
        return *answered;
    }
    Arguments args;
    if (!parse(argc, argv, args)) {
        printUsage(stderr);
        return kExitUsage;
    }
    // The library traces every frame on standard output; the figures go to the original one.
    std::FILE* figures = fdopen(dup(STDOUT_FILENO), "w");
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (figures == nullptr || devNull < 0) return 1;
    // From here on standard output is /dev/null, while figures keeps its own duplicate of the
    // former target.
    dup2(devNull, STDOUT_FILENO);
    close(devNull);

    qhn::soak::CycleSettings settings;
    settings.dice = args.dice;
    // The process id keeps soaks that run at the same time from sharing an image file.
    settings.imagePath = "/tmp/qhn_soak_" + std::to_string(getpid()) + ".BIN";
    qhn::soak::Random random(args.seed);
    Tally tally;
    const Clock::time_point start = Clock::now();

    // A watchdog reports a cycle that does not end and stops the soak: a hang cannot be undone.
    std::mutex mutex;
    std::condition_variable cycleEnded;
    // A count rather than a flag lets the watchdog compare it with the value it saw before
    // waiting. The mutex guards it, as it does done.
    uint32_t finishedCycles = 0;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        while (!done) {
            const uint32_t seen = finishedCycles;
            // wait_for gives up the mutex while it waits, so the loop can record results, and
            // returns false when the limit passes with no cycle finished. Each finished cycle
            // starts a new wait with the full limit.
            if (!cycleEnded.wait_for(lock, kCycleLimit,
                                     [&] { return done || finishedCycles != seen; })) {
                // The copy covers the finished cycles; the hung one is not in its cycle count.
                Tally hung = tally;
                hung.hangs = 1;
                std::fprintf(stderr, "cycle %u did not end within %lld s\n", seen + 1,
                             static_cast<long long>(kCycleLimit.count()));
                printFigures(figures, args, hung,
                             std::chrono::duration<double>(Clock::now() - start).count());
                std::remove(settings.imagePath.c_str());
                // Ends the process without destructors or a join, as the main thread is still
                // inside runCycle. That is why the image file is removed just before.
                _exit(1);
            }
        }
    });

    for (uint32_t cycle = 0; cycle < args.cycles; ++cycle) {
        // Runs without the mutex: a hung cycle that held it would keep the watchdog from returning
        // from its wait.
        const qhn::soak::CycleResult result = qhn::soak::runCycle(settings, random);
        std::lock_guard<std::mutex> lock(mutex);
        ++tally.cycles;
        tally.faults += result.faultsInjected;
        tally.noise += result.noiseInjected;
        tally.succeeded += result.reportedSuccess ? 1 : 0;
        tally.succeededWithWrongFlash += result.reportedSuccess && !result.flashMatches ? 1 : 0;
        // Counted for the report alone; the exit status does not depend on it.
        tally.failedWithCompleteFlash += !result.reportedSuccess && result.flashMatches ? 1 : 0;
        ++finishedCycles;
        cycleEnded.notify_all();
        if (tally.cycles % 100 == 0) {
            std::fprintf(stderr, "%u cycles, %u reported successful\n", tally.cycles,
                         tally.succeeded);
        }
    }
    {
        // Setting done under the mutex keeps the change from falling between the watchdog's test
        // and its sleep, where the notification would be missed and the join could last up to the
        // cycle limit.
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    cycleEnded.notify_all();
    watchdog.join();
    std::remove(settings.imagePath.c_str());

    // After the join no other thread touches tally, so it is read without the mutex.
    printFigures(figures, args, tally, std::chrono::duration<double>(Clock::now() - start).count());
    return tally.succeededWithWrongFlash == 0 && tally.hangs == 0 ? 0 : 1;
}
