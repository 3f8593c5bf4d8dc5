#pragma once

#include <QString>
#include <string>

namespace qhn::ui::qt {

// Narrow texts in the system code page (UTF-8) to Qt and back by the keeping rule, exactly as the
// headless backend reads them: a byte that is not part of valid UTF-8 shows as the Latin-1
// character of the same value instead of U+FFFD. The dialog keeps the narrow bytes themselves;
// only text the user typed comes back through fromQString.
QString toQString(const std::string& text);
std::string fromQString(const QString& text);

}  // namespace qhn::ui::qt
