// qhn-make-mcu-image: writes a sample MCU firmware image (.BIN) for a model.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "mcu_bootloader_sim/firmware_image.h"
#include "mcu_protocol/image_layout.h"
#include "models/models.h"
#include "process/standard_options.h"

namespace {

struct Arguments {
    std::string model;
    uint32_t appKib = 0;
    std::string out;
};

bool knownModel(const std::string& tag) {
    for (const qhn::models::ModelFacts& model : qhn::models::kModels) {
        if (tag == model.mcuTag) return true;
    }
    return false;
}

// "QH587|QH695", the tags --model takes.
std::string knownTags() {
    std::string tags;
    for (const qhn::models::ModelFacts& model : qhn::models::kModels) {
        tags += (tags.empty() ? "" : "|") + std::string(model.mcuTag);
    }
    return tags;
}

// Reads the arguments as option and value pairs; when an option is repeated, the last one wins. A
// lone option at the end is never reached by the loop and is caught by the odd argc test after it.
bool parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--model") {
            args.model = value;
        } else if (option == "--app-kib") {
            char* end = nullptr;
            const unsigned long kib = std::strtoul(value.c_str(), &end, 10);
            // The upper limit of 16384 KiB is 16 MiB, and it also rejects the ULONG_MAX that
            // strtoul returns on overflow.
            if (value.empty() || *end != '\0' || kib == 0 || kib > 16384) return false;
            args.appKib = static_cast<uint32_t>(kib);
        } else if (option == "--out") {
            args.out = value;
        } else {
            return false;
        }
    }
    // appKib is still 0 when --app-kib was not given, so this test also makes the option
    // mandatory.
    return argc % 2 == 1 && knownModel(args.model) && args.appKib > 0;
}

void printUsage(std::FILE* out) {
    std::fprintf(out, "usage: qhn-make-mcu-image --model %s --app-kib N [--out FILE]\n",
                 knownTags().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered =
            qhn::process::answerStandardOption(argc, argv, "qhn-make-mcu-image", printUsage)) {
        return *answered;
    }
    Arguments args;
    if (!parse(argc, argv, args)) {
        printUsage(stderr);
        return 2;
    }
    const std::vector<uint8_t> image = qhn::mcu_sim::makeMcuImage(args.model, args.appKib);
    // The default name is read back from the image's version block, so it matches the contents:
    // tag QH587 with the default suffix 103 gives "QH587103.BIN".
    if (args.out.empty()) {
        args.out.assign(
            image.begin() + qhn::mcu::kVersionBlockOffset,
            image.begin() + qhn::mcu::kVersionBlockOffset + qhn::mcu::kVersionStringLength);
        args.out += ".BIN";
    }
    std::ofstream file(args.out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    // A failed open leaves the stream in a failed state that the write and flush keep, so this one
    // test covers open, write and flush.
    if (!file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", args.out.c_str());
        return 1;
    }
    std::printf("%s\n", args.out.c_str());
    return 0;
}
