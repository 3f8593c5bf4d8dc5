#pragma once

#include <functional>

namespace qhn::device_utility {

class TablePage;

// One step of a page's staged or periodic refresh: either the read of one of the page's groups,
// or an action of the page's own.
struct PageStep {
    int group = -1;                               // index into PageTables::groups
    std::function<void(TablePage& page)> action;  // when set, runs instead of the group read
};

// A step that reads the group (its getter, shown in its edits).
inline PageStep GroupRead(int group) {
    PageStep step;
    step.group = group;
    return step;
}

// A step that calls the page's member function with the given arguments. Page is the class that
// declares the member, and the step only ever runs on a page of that class.
template <typename Page, typename... Params, typename... Args>
PageStep OwnStep(void (Page::*action)(Params...), Args... args) {
    PageStep step;
    step.action = [action, args...](TablePage& page) {
        (static_cast<Page&>(page).*action)(args...);
    };
    return step;
}

}  // namespace qhn::device_utility
