#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "device_settings/device_values.h"
#include "device_utility/tab_page/page_step.h"
#include "device_utility/tab_page/value_text.h"

namespace qhn::device_utility {

// The tables of a page are filled through named setters, each returning the table so that they
// chain: ComboList(kWwanCombo).Items(SwitchItems()).InitiallySelected(1).

using device_settings::kSuccess;
using device_settings::Values;

// A combo box's fixed item list; an item's position is the value it stands for.
struct ComboList {
    explicit ComboList(int comboId) : id(comboId) {}

    ComboList& Items(std::vector<std::string> texts) {
        items = std::move(texts);
        return *this;
    }
    ComboList& InitiallySelected(int index) {
        initialSelection = index;
        return *this;
    }
    // The items are inserted as wide text, whatever the system code page ("30°").
    ComboList& AsWideText() {
        wide = true;
        return *this;
    }

    int id;
    std::vector<std::string> items;  // UTF-8, as the source writes them
    int initialSelection = 0;
    bool wide = false;
};

// A read-only status edit and how it shows one out-value.
struct Field {
    int editId;
    ValueText text;
    const char* failureText = "?";     // shown when the getter fails
    int trackBarId = 0;                // a track bar that moves to the value too (0: none)
    int comboId = 0;                   // a combo the first showing's read selects the value in
    std::int32_t comboFirstValue = 0;  // the value the combo's first item stands for
    bool wide = false;                 // shown as wide text, whatever the system code page
};

// A group: one library getter and the edits its out-values go to, the i-th out-value to the i-th
// field. Values past the fields are read and not shown.
struct Getter {
    using Call = std::int32_t (*)(Values& out);

    explicit Getter(const device_settings::GroupGet& getter) : call(getter.call) {}

    // The next out-value shows in the edit through its value text.
    Getter& Shows(int editId, ValueText text) {
        fields.push_back({editId, std::move(text)});
        return *this;
    }
    // For the out-value added last: its text when the getter fails ("?" unless set)...
    Getter& FailureText(const char* text) {
        fields.back().failureText = text;
        return *this;
    }
    // ...shown as wide text ("35°C" reads the same whatever the system code page)...
    Getter& AsWideText() {
        fields.back().wide = true;
        return *this;
    }
    // ...and a track bar that moves to the value read.
    Getter& MovesTrackBar(int trackBarId) {
        fields.back().trackBarId = trackBarId;
        return *this;
    }
    // ...and the combo that sends the value, whose items stand for firstValue, firstValue + 1,
    // and so on: the first showing's read selects the item of the value read (a value outside
    // the items leaves the combo as it is), so that a "Set" sends the device's own setting for
    // every combo the user did not touch. Later reads never move the combo.
    Getter& Selects(int comboId, std::int32_t firstValue = 0) {
        fields.back().comboId = comboId;
        fields.back().comboFirstValue = firstValue;
        return *this;
    }

    Call call;
    std::vector<Field> fields;
};

// A Set button: sends the selections of its combo boxes, in order, then the positions of its
// track bars, to a library setter; on success writes successText and reads the group back, else
// writes failureText.
struct SetButton {
    using Call = std::int32_t (*)(const Values& selections);

    explicit SetButton(int button) : buttonId(button) {}

    SetButton& SendsCombos(std::vector<int> ids) {
        comboIds = std::move(ids);
        return *this;
    }
    SetButton& SendsTrackBars(std::vector<int> ids) {
        trackBarIds = std::move(ids);
        return *this;
    }
    SetButton& Calls(const device_settings::GroupSet& setter) {
        call = setter.call;
        return *this;
    }
    // A setter of the page's own, which passes the selections on with constants or offsets.
    SetButton& Calls(Call setter) {
        call = setter;
        return *this;
    }
    SetButton& Success(const char* text) {
        successText = text;
        return *this;
    }
    SetButton& Failure(const char* text) {
        failureText = text;
        return *this;
    }
    SetButton& Rereads(int group) {
        rereadGroup = group;
        return *this;
    }

    int buttonId;
    std::vector<int> comboIds;
    std::vector<int> trackBarIds;
    Call call = nullptr;
    const char* successText = "";
    const char* failureText = "";
    int rereadGroup = -1;  // index into PageTables::groups
};

// What the tab host's first showing of a page starts.
enum class FirstShow {
    kTimedStages,              // sets the first-show flag; the stages run on timer 1, one per tick
    kTimedStagesUntilFlagged,  // every showing while the flag is 0 restarts the timed stages; a
                               // stage of the page's own sets the flag
    kAllStagesAtOnce,          // sets the flag and runs every stage at once, in order
};

// What a page is made of, beside its template: its tab caption, combo lists, groups and Set
// buttons; the stages its first showing runs (timer 1); and the steps its periodic refresh
// (timer 2) runs in turn while the page is visible. A page without periodic steps has no
// periodic refresh.
struct PageTables {
    PageTables& Caption(const char* text) {
        caption = text;
        return *this;
    }
    PageTables& Combos(std::vector<ComboList> lists) {
        combos = std::move(lists);
        return *this;
    }
    PageTables& Groups(std::vector<Getter> getters) {
        groups = std::move(getters);
        return *this;
    }
    PageTables& SetButtons(std::vector<SetButton> buttons) {
        setButtons = std::move(buttons);
        return *this;
    }
    PageTables& OnFirstShow(FirstShow rule) {
        firstShow = rule;
        return *this;
    }
    PageTables& Stages(std::vector<PageStep> steps) {
        stages = std::move(steps);
        return *this;
    }
    PageTables& StageIntervalMs(unsigned ms) {
        stageIntervalMs = ms;
        return *this;
    }
    PageTables& PeriodicSteps(std::vector<PageStep> steps) {
        periodicSteps = std::move(steps);
        return *this;
    }
    // Every showing of the page restarts the periodic refresh with its first tick this much later.
    PageTables& PeriodicStartMs(unsigned ms) {
        periodicStartMs = ms;
        return *this;
    }
    // Each tick re-arms the periodic refresh with this period.
    PageTables& PeriodicMs(unsigned ms) {
        periodicMs = ms;
        return *this;
    }

    const char* caption = "";
    std::vector<ComboList> combos;
    std::vector<Getter> groups;
    std::vector<SetButton> setButtons;
    FirstShow firstShow = FirstShow::kTimedStages;
    std::vector<PageStep> stages;
    unsigned stageIntervalMs = 100;
    std::vector<PageStep> periodicSteps;
    unsigned periodicStartMs = 0;
    unsigned periodicMs = 0;
};

}  // namespace qhn::device_utility
