#pragma once

#include <QString>

#include "window_text.h"

namespace qhn::ui::qt {

// A control's text to Qt, in its wide form (a narrow text through the system code page, UTF-8
// on Linux, by the keeping rule: a byte that is not part of valid UTF-8 shows as the Latin-1
// character of the same value instead of U+FFFD), and what the user typed back, as the wide
// text the widget holds. The dialog keeps narrow bytes themselves; only typed text comes back.
QString toQString(const detail::WindowText& text);
detail::WindowText fromQString(const QString& text);

}  // namespace qhn::ui::qt
