/*
 * Looks up the main window on each call, so callers need no pointer to it.
 */
#include "status_line.h"

#include "ui/dialog.h"

namespace qhn::device_utility {

void WriteStatusLine(const std::string& text) {
    if (ui::CDialog* mainWindow = ui::GetMainWindow()) {
        mainWindow->GetDlgItem(kStatusLineId).SetWindowText(text);
    }
}

}  // namespace qhn::device_utility
