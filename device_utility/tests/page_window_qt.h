#pragma once

#include <functional>
#include <string>

#include "device_utility/utility_dlg.h"

namespace qhn::device_utility::test {

// Opens the main window as a real Qt window over the simulated device as it stands, selects the
// tab of the page as a user would once the window is on the screen, and once ready() holds:
// checks that the main window and the page fit their templates, that the page stands below the
// tabs inside the tab control with no control cut off, runs check, and saves
// <build>/screenshots/QHN5876_Utility_<name>.png. Fails the test when the window never got there.
void CheckPageInQtWindow(PageIndex index, const std::string& name,
                         const std::function<bool(CQHN5876_UtilityDlg&)>& ready,
                         const std::function<void(CQHN5876_UtilityDlg&)>& check = {});

}  // namespace qhn::device_utility::test
