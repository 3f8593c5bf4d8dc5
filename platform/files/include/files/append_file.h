#pragma once

#include <string>

namespace qhn::files {

// Appends `text` to the file at `path`, creating it when missing, in one write call on a file
// opened for appending: the system puts each such write whole at the file's end, so lines
// appended by programs running at the same time never interleave. Returns an empty string on
// success, else what went wrong. An empty `text` only checks that the file can be appended to.
std::string appendInOneWrite(const std::string& path, const std::string& text);

}  // namespace qhn::files
