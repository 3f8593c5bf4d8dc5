#pragma once

#include <optional>
#include <string>

namespace qhn::files {

// A narrow file name, in the ANSI code page as every narrow name the system takes, as the wide
// name the system's wide calls take; nothing when a byte is not part of a character (a broken
// two-byte character), so that no file opens under a name with a replacement in it.
std::optional<std::wstring> wideFileName(const std::string& path);

// The system's one line on a failed call, or on `code`.
std::string systemMessage(unsigned long code);

}  // namespace qhn::files
