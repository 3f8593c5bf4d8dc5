#pragma once

#include <string>

namespace qhn::ui::detail {

// The extension a save dialog adds to a name typed without one: that of the filter's first
// pattern ("Settings profiles (*.ini)|*.ini|..." gives "ini"), or "" when that pattern names no
// single extension ("*.*", "*").
std::string defaultExtension(const std::string& filter);

// The path with "." and extension added when its file name has no extension of its own.
std::string withDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace qhn::ui::detail
