#include "status_line.h"

#include "ui/dialog.h"

namespace qhn::device_utility {

namespace {

int keepers = 0;

}  // namespace

void WriteStatusLine(const std::string& text) {
    if (keepers > 0) return;
    if (ui::CDialog* mainWindow = ui::GetMainWindow()) {
        mainWindow->GetDlgItem(kStatusLineId).SetWindowText(text);
    }
}

StatusLineKept::StatusLineKept(bool keep) : keep_(keep) { keepers += keep ? 1 : 0; }

StatusLineKept::~StatusLineKept() { keepers -= keep_ ? 1 : 0; }

}  // namespace qhn::device_utility
