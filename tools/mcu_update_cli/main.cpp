// qhn-mcu-update: replaces the MCU firmware from a .BIN image over COM5, with progress on the
// terminal. Exit status 0 on success, 1 when the update failed, 2 on wrong usage, and 128 plus
// the signal number when SIGINT or SIGTERM stopped it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console.h"
#include "printable_text.h"
#include "process/standard_descriptors.h"
#include "stop_signals.h"
#include "terminal_progress.h"
#include "update_procedure.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSignalBase = 128;

struct Model {
    const char* name;
    const char* tag;
    uint64_t flashBytes;  // build settings: the bootloader does not report its flash size
};

constexpr Model kModels[] = {{"QHN6958", "QH695", QHN6958_MCU_FLASH_BYTES},
                             {"QHN5876", "QH587", QHN5876_MCU_FLASH_BYTES}};

void printUsage(std::FILE* out) {
    std::fprintf(
        out,
        "usage: qhn-mcu-update [--port DEVICE] [--model QHN6958|QHN5876] [--check] [--trace]"
        " IMAGE.BIN\n"
        "  --port    serial device of the MCU (default: COM5, the device in $QHN_COM5, else"
        " /dev/ttyS4)\n"
        "  --model   model the image must be for (default " QHN_CLI_DEFAULT_MODEL
        ")\n"
        "  --check   read the firmware back and compare it after writing\n"
        "  --trace   show the library's protocol trace on standard output\n");
}

const Model* findModel(const char* name) {
    for (const Model& model : kModels) {
        if (std::strcmp(model.name, name) == 0) return &model;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // The port must never be opened on a closed standard descriptor, where output would reach
    // the MCU.
    if (!qhn::process::ensureStandardDescriptorsOpen()) return kExitFailed;
    qhn::cli::UpdateOptions options;
    const Model* model = findModel(QHN_CLI_DEFAULT_MODEL);
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--check") {
            options.check = true;
        } else if (arg == "--trace") {
            trace = true;
        } else if (arg == "--port" && hasValue) {
            if (!qhn::cli::choosePort(argv[++i])) {
                std::fprintf(stderr,
                             "qhn-mcu-update: the port is COM5 here; --port is not taken\n");
                return kExitUsage;
            }
        } else if (arg == "--model" && hasValue) {
            model = findModel(argv[++i]);
            if (!model) {
                std::fprintf(stderr, "qhn-mcu-update: unknown model %s\n",
                             qhn::cli::printableText(argv[i]).c_str());
                return kExitUsage;
            }
        } else if (arg == "--help" || arg == "-h") {
            printUsage(stdout);
            return 0;
        } else if (arg.rfind("--", 0) == 0 || !options.imagePath.empty()) {
            printUsage(stderr);
            return kExitUsage;
        } else {
            options.imagePath = arg;
        }
    }
    if (options.imagePath.empty()) {
        printUsage(stderr);
        return kExitUsage;
    }
    options.modelTag = model->tag;
    options.flashBytes = model->flashBytes;
    if (!trace) qhn::cli::silenceStandardOutput();
    qhn::cli::installStopSignalHandler();

    qhn::cli::TerminalProgress progress(stderr, qhn::cli::standardErrorIsTerminal());
    const qhn::cli::UpdateObserver observer{
        [&progress](const std::string& line) { progress.info(line.c_str()); },
        [&progress](const qhn::cli::StageProgress& stage) { progress.show(stage); },
        [] { return qhn::cli::stopSignal() != 0; }};
    const qhn::cli::UpdateOutcome outcome = qhn::cli::runUpdate(options, observer);
    progress.finishLine();
    switch (outcome.result) {
        case qhn::cli::UpdateResult::kUpdated:
            std::fprintf(stderr, "Update finished; the MCU restarts with the new firmware.\n");
            return 0;
        case qhn::cli::UpdateResult::kFailed:
            std::fprintf(stderr, "qhn-mcu-update: %s\n", outcome.reason.c_str());
            return kExitFailed;
        case qhn::cli::UpdateResult::kInterrupted:
            std::fprintf(stderr, "qhn-mcu-update: %s\n", outcome.reason.c_str());
            return kExitSignalBase + qhn::cli::stopSignal();
    }
    return kExitFailed;
}
