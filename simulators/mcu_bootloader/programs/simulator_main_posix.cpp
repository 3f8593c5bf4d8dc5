// qhn-mcu-bootloader-sim: serves the simulated MCU bootloader on a pseudo-terminal until
// SIGINT or SIGTERM. Prints the terminal's path on standard output and one line per request on
// standard error; at the end, on request, the transfer's wire figures and the flash to a file.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fault_text.h"
#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_bootloader_sim/wire_time.h"
#include "mcu_bootloader_sim/wire_window.h"
#include "process/standard_descriptors.h"
#include "process/standard_options.h"
#include "request_line.h"

namespace {

using qhn::mcu_sim::McuBootloaderSimulator;
using qhn::mcu_sim::SimulatorOptions;

// Filled by parse. An empty link or flashOut means that the step is left out.
struct Arguments {
    SimulatorOptions options;
    std::string link;
    std::string flashOut;
    bool quiet = false;
    bool transferReport = false;
    std::vector<qhn::mcu_sim::FaultRule> faults;  // --fault, for rehearsing failures from a script
};

void usage(std::FILE* out) {
    // The defaults are taken from a fresh SimulatorOptions, so the usage shows the same guard word
    // and finish pattern that a run without those options would use.
    const SimulatorOptions defaults;
    std::fprintf(out,
                 "usage: qhn-mcu-bootloader-sim [--link PATH] [--wire-time] [--flash-size BYTES]"
                 " [--guard-word WORD] [--finish-pattern TEXT] [--flash-out FILE]"
                 " [--transfer-report] [--quiet] [--fault FAULT]...\n"
                 "  --link PATH            make PATH a symbolic link to the terminal"
                 " (QHN_COM5=PATH)\n"
                 "  --wire-time            delay requests and replies as a 115200-baud line would\n"
                 "  --flash-size BYTES     flash size, a number of bytes or KiB with a K suffix"
                 " (default 512K)\n"
                 "  --guard-word WORD      guard word the erase needs (default %s)\n"
                 "  --finish-pattern TEXT  pattern the finish command needs (default %s)\n"
                 "  --flash-out FILE       write the flash to FILE when stopped\n"
                 "  --transfer-report      when stopped, print the time and line bytes from the"
                 " first flash write\n"
                 "                         to the reboot acknowledgement, and their wire floor\n"
                 "  --quiet                do not log requests on standard error\n"
                 "%s",
                 defaults.guardWord.c_str(), defaults.finishPattern.c_str(),
                 qhn::mcu_sim::kFaultUsage);
}

// Accepts decimal, hex or octal with an optional K: "512K" becomes 524288. The limit of 0x08000000
// bytes, 128 MiB, is checked after the K is applied. On failure size keeps its old value.
bool parseFlashSize(const char* text, uint32_t& size) {
    char* end = nullptr;
    // strtoull sets errno on a range error but does not clear it on success, so an older value
    // would be taken for a failure.
    errno = 0;
    unsigned long long value = std::strtoull(text, &end, 0);
    if (end == text || errno != 0) return false;
    if (*end == 'K' || *end == 'k') {
        value *= 1024;
        ++end;
    }
    if (*end != '\0' || value == 0 || value > 0x08000000ULL) return false;
    size = static_cast<uint32_t>(value);
    return true;
}

bool parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // A value option that stands last matches no branch and ends in the final else, which
        // refuses the command line. Otherwise the next argument is taken as the value whatever it
        // looks like, even when it begins with dashes.
        const bool hasValue = i + 1 < argc;
        if (option == "--link" && hasValue) {
            args.link = argv[++i];
        } else if (option == "--flash-size" && hasValue) {
            if (!parseFlashSize(argv[++i], args.options.flashSize)) return false;
        } else if (option == "--guard-word" && hasValue) {
            args.options.guardWord = argv[++i];
        } else if (option == "--finish-pattern" && hasValue) {
            args.options.finishPattern = argv[++i];
        } else if (option == "--flash-out" && hasValue) {
            args.flashOut = argv[++i];
        } else if (option == "--transfer-report") {
            args.transferReport = true;
        } else if (option == "--wire-time") {
            args.options.wireTime = true;
        } else if (option == "--quiet") {
            args.quiet = true;
        } else if (option == "--fault" && hasValue) {
            // Faults are parsed here, so a mistyped one ends the program with the usage before a
            // terminal is opened.
            const auto rule = qhn::mcu_sim::parseFaultText(argv[++i]);
            if (!rule) return false;
            args.faults.push_back(*rule);
        } else {
            return false;
        }
    }
    return true;
}

// Points `link` at `target`, replacing an older symbolic link but nothing else.
bool makeLink(const std::string& link, const std::string& target) {
    // lstat looks at the link itself. With stat, a link to a terminal that no longer exists would
    // seem absent, and symlink would then fail because the name is taken.
    struct stat info {};
    if (lstat(link.c_str(), &info) == 0) {
        if (!S_ISLNK(info.st_mode) || unlink(link.c_str()) != 0) return false;
    }
    return symlink(target.c_str(), link.c_str()) == 0;
}

bool writeFlash(const std::string& path, const std::vector<uint8_t>& flash) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(flash.data()),
              static_cast<std::streamsize>(flash.size()));
    return static_cast<bool>(out.flush());
}

// Compares the measured time with the least time a 115200-baud line needs for the same bytes. For
// example, 115200 line bytes have a floor of 10 s, so a transfer of 12.5 s prints ratio 1.250.
void printTransferReport(const qhn::mcu_sim::WireWindow& window) {
    if (!window.complete()) {
        std::printf("transfer: no complete transfer seen\n");
        return;
    }
    const double elapsed = std::chrono::duration<double>(window.elapsed()).count();
    const double floor =
        std::chrono::duration<double>(qhn::mcu_sim::wireTime(window.lineBytes())).count();
    std::printf("transfer: elapsed %.3f s, line bytes %llu, wire floor %.3f s, ratio %.3f\n",
                elapsed, static_cast<unsigned long long>(window.lineBytes()), floor,
                elapsed / floor);
}

}  // namespace

int main(int argc, char** argv) {
    // The terminal must never be opened on a closed standard descriptor.
    if (!qhn::process::ensureStandardDescriptorsOpen()) return 1;
    Arguments args;
    if (const auto answered =
            qhn::process::answerStandardOption(argc, argv, "qhn-mcu-bootloader-sim", usage)) {
        return *answered;
    }
    if (!parse(argc, argv, args)) {
        usage(stderr);
        return 2;
    }
    // Block the stop signals before the serving thread starts so only sigwait receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the signal mask of the thread that creates it, so this call has to
    // stay above the simulator's construction.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    McuBootloaderSimulator simulator(args.options);
    // The rules go in before the path is printed, so a client that waits for the path meets them
    // from its first request.
    for (const qhn::mcu_sim::FaultRule& rule : args.faults) simulator.addFault(rule);
    if (!args.link.empty() && !makeLink(args.link, simulator.slavePath())) {
        std::fprintf(stderr, "cannot make link %s: %s\n", args.link.c_str(), std::strerror(errno));
        return 1;
    }
    std::function<void(const qhn::mcu_sim::LoggedRequest&)> log;
    if (!args.quiet) {
        const auto start = std::chrono::steady_clock::now();
        // The observer runs on the serving thread. It holds its own copy of start, which is a
        // local of this block and gone by the time requests arrive.
        log = [start](const qhn::mcu_sim::LoggedRequest& request) {
            std::fprintf(stderr, "%s\n", qhn::mcu_sim::requestLine(request, start).c_str());
        };
    }
    std::unique_ptr<qhn::mcu_sim::WireWindow> window;
    if (args.transferReport) {
        // WireWindow observes the requests itself and hands each one to log, so log is not
        // registered separately in this case. With --quiet log is an empty function, which
        // WireWindow takes as having nothing to hand on to.
        window = std::make_unique<qhn::mcu_sim::WireWindow>(simulator, log);
    } else if (log) {
        simulator.setRequestObserver(log);
    }
    std::printf("%s\n", simulator.slavePath().c_str());
    // Standard output is usually buffered when it goes to a pipe or file. Without the flush, a
    // script reading the path would wait while this program sits in sigwait.
    std::fflush(stdout);

    int signal = 0;
    // A stop signal that came during the setup is still pending and is taken here at once. What
    // follows is ordinary code rather than a signal handler, so it may print and write files.
    sigwait(&stopSignals, &signal);
    if (!args.link.empty()) unlink(args.link.c_str());
    if (window) printTransferReport(*window);
    // The report is printed first, so it is not lost when the flash file cannot be written. That
    // failure still gives exit status 1.
    if (!args.flashOut.empty() && !writeFlash(args.flashOut, simulator.flash())) {
        std::fprintf(stderr, "cannot write %s\n", args.flashOut.c_str());
        return 1;
    }
    return 0;
}
