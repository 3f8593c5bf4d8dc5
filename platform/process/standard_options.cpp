#include "process/standard_options.h"

#include <cstring>

namespace qhn::process {

const char* suiteVersion() { return QHN_SUITE_VERSION; }

std::optional<int> answerStandardOption(int argc, char** argv, const char* tool,
                                        void (*printUsage)(std::FILE* out)) {
    if (argc != 2) return std::nullopt;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printUsage(stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", tool, suiteVersion());
        return 0;
    }
    return std::nullopt;
}

}  // namespace qhn::process
