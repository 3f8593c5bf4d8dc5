#pragma once

#include <string>

namespace qhn::ui::qt {

// Turns a file-open filter of description|pattern pairs ("BIN Files (*.BIN)|*.BIN") into Qt's
// form ("BIN Files (*.BIN)"): each description without its own parenthesised patterns, then the
// patterns in parentheses, separated by blanks; entries joined by ";;". "*.*" matches any file.
std::string toQtFileFilter(const std::string& filter);

}  // namespace qhn::ui::qt
