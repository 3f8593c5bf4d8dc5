#pragma once

#include <QFont>
#include <string>

#include "backend.h"
#include "ui/dialog_template.h"

namespace qhn::ui::qt {

// The installed font family that stands for a template's font name: the Windows dialog fonts
// map to "DejaVu Sans"; any other name stands for itself.
std::string fontFamilyFor(const std::string& templateFontName);

// The template's font. Aborts with a message naming the missing family, since a substituted
// font would silently change every pixel size.
QFont dialogFont(const DialogTemplate& font);

// Dialog base units of a font: the average width of the 52 Latin letters, rounded, and the
// font's height in pixels.
detail::BaseUnits baseUnitsOf(const QFont& font);

}  // namespace qhn::ui::qt
