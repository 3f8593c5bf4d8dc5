// qhn-mcu-update: replaces the MCU firmware from a .BIN image over COM5, with progress on the
// terminal, or describes an image with --inspect. Exit status 0 on success, 1 when the update
// failed, 2 on wrong usage, and 128 plus the signal number when SIGINT or SIGTERM stopped it.
#include <cstdio>
#include <string>

#include "front_end.h"
#include "mcu_image_layout.h"
#include "port_choice.h"
#include "printable_text.h"
#include "process/standard_descriptors.h"
#include "update_procedure.h"

namespace {

constexpr const char* kTool = "qhn-mcu-update";

void printUsage(std::FILE* out) {
    std::fprintf(
        out,
        "usage: qhn-mcu-update [--port DEVICE] [--model QHN6958|QHN5876] [--check]"
        " [--expect-sha256 HEX] [--record FILE] [--trace] IMAGE.BIN\n"
        "       qhn-mcu-update --inspect IMAGE.BIN\n"
        "  --port    serial device of the MCU (default: COM5, the device in $QHN_COM5, else"
        " /dev/ttyS4)\n"
        "  --model   model the image must be for (default " QHN_CLI_DEFAULT_MODEL
        ")\n"
        "  --check   read the firmware back and compare it after writing\n"
        "%s",
        qhn::cli::kCommonUsage);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qhn::cli;
    // The port must never be opened on a closed standard descriptor, where output would reach
    // the MCU.
    if (!qhn::process::ensureStandardDescriptorsOpen()) return kExitFailed;
    CommonOptions common;
    UpdateOptions options;
    const McuModel* model = findMcuModelByName(QHN_CLI_DEFAULT_MODEL);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--check") {
            options.check = true;
        } else if (arg == "--port" && hasValue) {
            if (!choosePort(argv[++i])) {
                std::fprintf(stderr, "%s: the port is COM5 here; --port is not taken\n", kTool);
                return kExitUsage;
            }
        } else if (arg == "--model" && hasValue) {
            model = findMcuModelByName(argv[++i]);
            if (!model) {
                std::fprintf(stderr, "%s: unknown model %s\n", kTool,
                             printableText(argv[i]).c_str());
                return kExitUsage;
            }
        } else if (arg == "--help" || arg == "-h") {
            printUsage(stdout);
            return 0;
        } else {
            const ArgumentUse use = takeCommonArgument(kTool, argc, argv, i, common);
            if (use == ArgumentUse::kTaken) continue;
            if (use == ArgumentUse::kNotCommon) printUsage(stderr);
            return kExitUsage;
        }
    }
    if (common.imagePath.empty()) {
        printUsage(stderr);
        return kExitUsage;
    }
    if (common.inspect) {
        return inspectImage(kTool, common.imagePath, describeMcuImage, stdout, stderr);
    }
    options.imagePath = common.imagePath;
    options.modelTag = model->tag;
    options.flashBytes = model->flashBytes;
    options.expectSha256 = common.expectSha256;

    UpdateSession session({kTool, model->name, "port", portDescription()}, common);
    if (!session.prepare()) return kExitFailed;
    return session.finish(runUpdate(options, session.observer()),
                          "Update finished; the MCU restarts with the new firmware.");
}
