#pragma once

#include <string>
#include <vector>

#include "ui/controls.h"

namespace qhn::ui::testing {

// What a control shows, as a harness reads it back. Texts are the characters shown, written in
// UTF-8 whatever the system code page; each kind fills the fields that apply to it.
struct OnScreen {
    std::string text;  // caption, edit text, a combo box's field
    bool enabled = false;
    bool visible = false;
    int checked = 0;
    std::vector<std::string> items;  // combo items, list box lines, tab captions
    int selection = -1;
    int lower = 0;
    int upper = 0;
    int pos = 0;
    std::vector<std::string> headings;           // list view columns
    std::vector<std::vector<std::string>> rows;  // list view rows, one text per column
    IpAddressControl::Fields address;
};

// A message box a harness answered.
struct BoxSeen {
    std::string caption;
    std::string text;
    bool onUiThread = false;
};

}  // namespace qhn::ui::testing
