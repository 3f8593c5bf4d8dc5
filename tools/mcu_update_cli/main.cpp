// qhn-mcu-update: replaces the MCU firmware from a .BIN image over COM5, with progress on the
// terminal. Exit status 0 on success, 1 when the update failed, 2 on wrong usage.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "terminal_progress.h"
#include "update_procedure.h"

namespace {

struct Model {
    const char* name;
    const char* tag;
};

constexpr Model kModels[] = {{"QHN6958", "QH695"}, {"QHN5876", "QH587"}};

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: qhn-mcu-update [--model QHN6958|QHN5876] [--check] [--trace] IMAGE.BIN\n"
                 "  --model   model the image must be for (default QHN6958)\n"
                 "  --check   read the firmware back and compare it after writing\n"
                 "  --trace   show the library's protocol trace on standard output\n"
                 "The serial port is COM5: the device in $QHN_COM5, else /dev/ttyS4.\n");
}

const Model* findModel(const char* name) {
    for (const Model& model : kModels) {
        if (std::strcmp(model.name, name) == 0) return &model;
    }
    return nullptr;
}

// The library traces every frame on standard output; without --trace that goes nowhere.
void silenceStandardOutput() {
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull < 0) return;
    dup2(devNull, STDOUT_FILENO);
    close(devNull);
}

}  // namespace

int main(int argc, char** argv) {
    qhn::cli::UpdateOptions options;
    const Model* model = &kModels[0];
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            options.check = true;
        } else if (arg == "--trace") {
            trace = true;
        } else if (arg == "--model" && i + 1 < argc) {
            model = findModel(argv[++i]);
            if (!model) {
                std::fprintf(stderr, "qhn-mcu-update: unknown model %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            printUsage(stdout);
            return 0;
        } else if (arg.rfind("--", 0) == 0 || !options.imagePath.empty()) {
            printUsage(stderr);
            return 2;
        } else {
            options.imagePath = arg;
        }
    }
    if (options.imagePath.empty()) {
        printUsage(stderr);
        return 2;
    }
    options.modelTag = model->tag;
    if (!trace) silenceStandardOutput();

    qhn::cli::TerminalProgress progress(stderr);
    const qhn::cli::UpdateObserver observer{
        [&progress](const std::string& line) { progress.info(line.c_str()); },
        [&progress](qhn::cli::Stage stage, int percent) { progress.show(stage, percent); }};
    const qhn::cli::UpdateOutcome outcome = qhn::cli::runUpdate(options, observer);
    progress.finishLine();
    if (!outcome.ok) {
        std::fprintf(stderr, "qhn-mcu-update: %s\n", outcome.reason.c_str());
        return 1;
    }
    std::fprintf(stderr, "Update finished; the MCU restarts with the new firmware.\n");
    return 0;
}
