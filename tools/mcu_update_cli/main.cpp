// qhn-mcu-update: replaces the MCU firmware from a .BIN image over COM5, with progress on the
// terminal, or describes an image with --inspect. Exit status 0 on success, 1 when the update
// failed, 2 on wrong usage, and 128 plus the signal number when SIGINT or SIGTERM stopped it.
#include <cstdio>
#include <string>

#include "front_end.h"
#include "mcu_image_layout.h"
#include "models/models.h"
#include "port_choice.h"
#include "printable_text.h"
#include "process/arguments_in_code_page.h"
#include "process/standard_descriptors.h"
#include "update_procedure.h"

namespace {

constexpr const char* kTool = "qhn-mcu-update";

// "QHN6958|QHN5876", the names --model takes.
std::string modelNames() {
    std::string names;
    for (const qhn::models::ModelFacts& model : qhn::models::kModels) {
        names += (names.empty() ? "" : "|") + std::string(model.name);
    }
    return names;
}

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: qhn-mcu-update [--port DEVICE] [--model %s] [--check]"
                 " [--expect-sha256 HEX] [--record FILE] [--trace] IMAGE.BIN\n"
                 "       qhn-mcu-update --inspect IMAGE.BIN\n"
                 "%s"
                 "  --model   model the image must be for (default " QHN_CLI_DEFAULT_MODEL
                 ")\n"
                 "  --check   read the firmware back and compare it after writing\n"
                 "%s",
                 modelNames().c_str(), qhn::cli::kPortUsage, qhn::cli::kCommonUsage);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qhn::cli;
    // The port must never be opened on a closed standard descriptor, where output would reach
    // the MCU.
    if (!qhn::process::ensureStandardDescriptorsOpen()) return kExitFailed;
    if (!qhn::process::argumentsInCodePage(argc, argv, kTool)) return kExitUsage;
    CommonOptions common;
    UpdateOptions options;
    const qhn::models::ModelFacts* model = qhn::models::findModel(QHN_CLI_DEFAULT_MODEL);
    bool modelNamed = false;
    const auto takeOwnArgument = [&options, &model, &modelNamed](int count, char** args, int& i) {
        const std::string arg = args[i];
        if (arg == "--check") {
            options.check = true;
            return ArgumentUse::kTaken;
        }
        if (i + 1 >= count) return ArgumentUse::kNotCommon;
        if (arg == "--port") {
            if (choosePort(args[++i])) return ArgumentUse::kTaken;
            std::fprintf(stderr, "%s: the port is COM5 here; --port is not taken\n", kTool);
            return ArgumentUse::kWrong;
        }
        if (arg == "--model") {
            model = qhn::models::findModel(args[++i]);
            if (model) {
                modelNamed = true;
                return ArgumentUse::kTaken;
            }
            std::fprintf(stderr, "%s: unknown model %s\n", kTool, printableText(args[i]).c_str());
            return ArgumentUse::kWrong;
        }
        return ArgumentUse::kNotCommon;
    };
    if (const auto ended =
            readCommandLine(kTool, argc, argv, takeOwnArgument, printUsage, common)) {
        return *ended;
    }
    if (modelNamed) common.inspectModel = model->name;
    options.imagePath = common.imagePath;
    options.modelTag = model->mcuTag;
    options.flashBytes = model->mcuFlashBytes;
    options.expectSha256 = common.expectSha256;
    return inspectOrUpdate(
        {kTool, model->name, "port", portDescription(), portPath()}, common, describeMcuImage,
        [&options](const UpdateObserver& observer) { return runUpdate(options, observer); },
        "Update finished; the MCU restarts with the new firmware.");
}
