/*
 * Turns a template's font name and point size into a Qt font, and measures that font for the base
 * units that dialog units are scaled by. dialogFont passes the name through fontFamilyFor first,
 * so the family it looks up is the mapped one.
 */
#include "qt/dialog_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace qhn::ui::qt {

std::string fontFamilyFor(const std::string& templateFontName) {
    static const char* const kWindowsDialogFonts[] = {"MS Shell Dlg", "MS Shell Dlg 2",
                                                      "MS Sans Serif", "Tahoma"};
    for (const char* name : kWindowsDialogFonts) {
        if (templateFontName == name) return "DejaVu Sans";
    }
    return templateFontName;
}

QFont dialogFont(const DialogTemplate& font) {
    const QString family = QString::fromStdString(fontFamilyFor(font.fontName));
    // QFont accepts an unknown family without an error, so the name is looked up here.
    if (!QFontDatabase::families().contains(family)) {
        std::cerr << "Dialog font \"" << family.toStdString() << "\" (for \"" << font.fontName
                  << "\") is not installed; install it (fonts-dejavu-core) so that dialogs "
                     "keep their size.\n";
        std::abort();
    }
    QFont result(family);
    result.setPointSize(font.fontPoints);
    return result;
}

detail::BaseUnits baseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // 52.0 keeps the fraction for rounding: 390 / 52.0 is 7.5 and gives 8, where integer division
    // would give 7.
    return {static_cast<int>(std::lround(alphabet / 52.0)), metrics.height()};
}

}  // namespace qhn::ui::qt
