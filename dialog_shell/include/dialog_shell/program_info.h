#pragma once

#include <string>

#include "models/models.h"

namespace qhn::shell {

// The programs of the suite and what the shell shows for each, from the model list.
using models::Program;
using models::ProgramInfo;
using models::programInfo;

// First line of the About box: product, version and the " x64" of the 64-bit builds.
std::string aboutFirstLine(const ProgramInfo& info);

// Second line of the About box: a one-line notice ending with the program's date.
std::string aboutNotice(const ProgramInfo& info);

// Settings root recorded by every program's start-up; nothing is stored under it.
constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";

}  // namespace qhn::shell
