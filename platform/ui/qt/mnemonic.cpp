/*
 * Drops each '&' that has a character after it and copies that character unexamined.
 */
#include "qt/mnemonic.h"

namespace qhn::ui::qt {

QString withoutMnemonic(const QString& caption) {
    QString result;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        result += caption[i];
    }
    return result;
}

}  // namespace qhn::ui::qt
