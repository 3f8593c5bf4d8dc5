#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "device_utility/tab_page/value_text.h"

namespace qhn::device_utility {

// Out-values of a getter, or arguments of a setter, in the library's order.
using Values = std::array<std::int32_t, 8>;

// Status a library call returns on success.
constexpr std::int32_t kSuccess = 1;

// A combo box's fixed item list; an item's position is the value it stands for.
struct ComboList {
    int id;
    std::vector<std::string> items;
    int initialSelection;
};

// A read-only status edit and how it shows one out-value.
struct Field {
    int editId;
    ValueText text;
    const char* failureText = "?";  // shown when the getter fails
    int trackBarId = 0;             // a track bar that moves to the value too (0: none)
};

// One library getter and the edits its out-values go to: the i-th out-value to fields[i]. Values
// past the fields are read and not shown.
struct ReadGroup {
    std::int32_t (*call)(Values& out);
    std::vector<Field> fields;
};

// A Set button: sends the selections of its combo boxes, in order, then the positions of its
// track bars, to a library setter; on success writes successText and reads the group back, else
// writes failureText.
struct SetButton {
    int buttonId;
    std::vector<int> comboIds;
    std::int32_t (*call)(const Values& selections);
    const char* successText;
    const char* failureText;
    int rereadGroup;                 // index into PageTables::groups
    std::vector<int> trackBarIds{};  // track bars whose positions are sent after the selections
};

// What a page is made of, beside its template: combo lists, getters, Set buttons, and the
// groups read by the staged refresh (timer 1) and the periodic refresh (timer 2).
struct PageTables {
    std::vector<ComboList> combos;
    std::vector<ReadGroup> groups;
    std::vector<SetButton> setButtons;
    std::vector<int> stages;  // group read by each tick of the staged refresh, in order
    unsigned stageIntervalMs = 100;
    std::vector<int> periodicGroups;  // read in turn by each visible tick of the periodic refresh
    unsigned periodicMs = 0;          // period the page re-arms its periodic refresh with
};

}  // namespace qhn::device_utility
