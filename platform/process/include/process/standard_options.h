#pragma once

#include <cstdio>
#include <optional>

namespace qhn::process {

// The suite's version (the project's), which every program reports.
const char* suiteVersion();

// The two options every tool answers when given alone: --help (-h) prints the usage on standard
// output, --version prints "<tool> <suite version>"; both exit 0. Returns that exit status when
// argv is one of them, else nothing.
std::optional<int> answerStandardOption(int argc, char** argv, const char* tool,
                                        void (*printUsage)(std::FILE* out));

}  // namespace qhn::process
