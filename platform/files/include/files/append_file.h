#pragma once

#include <string>

namespace qhn::files {

// Appends `text` to the file at `path`, creating it when missing, in one write call on a file
// opened for appending, the appenders taking turns: lines appended by programs running at the
// same time never interleave. A line is written whole or not at all: a part written when the
// disk fills is taken off again. Returns an empty string on success, else what went wrong. An
// empty `text` only checks that the file can be appended to.
std::string appendInOneWrite(const std::string& path, const std::string& text);

}  // namespace qhn::files
