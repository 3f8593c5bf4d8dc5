#pragma once

#include <QString>

namespace qhn::ui::qt {

// A caption as shown: "&&" becomes "&" and a single "&" (the mnemonic mark) is dropped.
QString withoutMnemonic(const QString& caption);

}  // namespace qhn::ui::qt
