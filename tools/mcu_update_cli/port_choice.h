#pragma once

#include <string>

namespace qhn::cli {

// Names the serial device the library opens as COM5, where the system lets a program choose
// (on Linux through QHN_COM5). False where COM5 is the port's own name.
bool choosePort(const char* device);
// COM5 and, where it maps to another name, that name.
std::string portDescription();
// The device the library opens as COM5, for the service record.
std::string portPath();
// The usage line of --port, as this system takes it.
extern const char* const kPortUsage;

}  // namespace qhn::cli
