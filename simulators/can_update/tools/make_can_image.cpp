// qhn-make-can-image: writes a CAN image with a given version text and a payload of pseudo-random
// bytes derived from that text, so the same arguments always give the same file.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "can_update/can_image.h"
#include "process/standard_options.h"

namespace {

using qhn::can_sim::CanImage;

constexpr unsigned long kLargestKib = 1024;

// Zero and empty strings stand for options that were not given; parseOptions refuses them at the
// end.
struct Options {
    std::string version;
    size_t kib = 0;
    std::string out;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    // Takes the arguments as name and value pairs. When an option is repeated, the last value
    // wins.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--version") {
            options.version = value;
        } else if (name == "--kib") {
            char* end = nullptr;
            const unsigned long kib = std::strtoul(value, &end, 10);
            // Refuses trailing text such as 64k, where end stops at the k. An empty value parses
            // as 0, and one too large for the type becomes its maximum, so the range test catches
            // both.
            if (*end != '\0' || kib == 0 || kib > kLargestKib) {
                return std::nullopt;
            }
            options.kib = kib;
        } else if (name == "--out") {
            options.out = value;
        } else {
            return std::nullopt;
        }
    }
    // With the program name counted, complete pairs make argc odd, as in 7 for three options. An
    // even argc means a last name without a value, which the loop passed over.
    const bool complete = argc % 2 == 1 && options.kib > 0 && !options.out.empty();
    const bool versionFits =
        !options.version.empty() && options.version.size() <= qhn::can_sim::kCanImageVersionChars;
    if (!complete || !versionFits) {
        return std::nullopt;
    }
    return options;
}

std::vector<uint8_t> makePayload(const std::string& seedText, size_t size) {
    uint32_t state = 2166136261u;  // FNV-1a of the seed text, then xorshift32
    for (char c : seedText) {
        // Without the cast, a character above 127 would be sign-extended where char is signed, and
        // the same text would give different files on different platforms.
        state = (state ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    std::vector<uint8_t> payload(size);
    for (uint8_t& byte : payload) {
        // The state runs on from byte to byte, so for the same text a larger payload begins with
        // the bytes of a smaller one. Changing the shifts or their order changes every generated
        // file.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<uint8_t>(state);
    }
    return payload;
}

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: qhn-make-can-image --version TEXT --kib N --out FILE\n"
                 "  TEXT: 1 to 10 characters, by convention starting with the model tag ZC264\n"
                 "  N: payload size in KiB, 1 to %d\n"
                 "qhn-make-can-image --version alone prints the program's version.\n",
                 static_cast<int>(kLargestKib));
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered =
            qhn::process::answerStandardOption(argc, argv, "qhn-make-can-image", printUsage)) {
        return *answered;
    }
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        printUsage(stderr);
        return 2;
    }
    const CanImage image{options->version, makePayload(options->version, options->kib * 1024)};
    const std::vector<uint8_t> bytes = qhn::can_sim::encodeCanImage(image);
    std::ofstream file(options->out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
        std::cerr << "qhn-make-can-image: cannot write " << options->out << "\n";
        return 1;
    }
    return 0;
}
