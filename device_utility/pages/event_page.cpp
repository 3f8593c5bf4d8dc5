#include "device_utility/pages/event_page.h"

#include <atomic>
#include <cstdio>

#include "callback_target.h"
#include "device_control/qhn5876.h"
#include "event_template.h"
#include "ui/application.h"

namespace qhn::device_utility {

namespace {

struct AlarmBit {
    std::uint8_t mask;
    const char* text;
};

// Lines of the system alarm bits, in the order they are added; bits 4 to 7 mean nothing.
constexpr AlarmBit kAlarmBits[] = {
    {0x01, "Over voltage"},
    {0x02, "Lower voltage"},
    {0x04, "Over temperature"},
    {0x08, "Lower temperature"},
};

std::atomic<power::Suspender*> suspender{nullptr};

CallbackTarget<CDialogConfigTab9>& EventTarget() {
    static CallbackTarget<CDialogConfigTab9> target;
    return target;
}

// The library's callbacks, on a thread of the library: they copy their argument and post the
// work, so the library's thread never waits for the list, the suspend or a message box.
void QHN5876_CALL OnSystemAlarm(std::uint8_t alarms) {
    EventTarget().Post([alarms](CDialogConfigTab9& page) { page.AddAlarmLines(alarms); });
}

void QHN5876_CALL OnKey() {
    EventTarget().Post([](CDialogConfigTab9& page) { page.OnSleepKey(); });
}

}  // namespace

CDialogConfigTab9::CDialogConfigTab9() : TabPage(EventTemplate(), "Event") {}

CDialogConfigTab9::~CDialogConfigTab9() { EventTarget().Detach(*this); }

bool CDialogConfigTab9::OnInitDialog() {
    TabPage::OnInitDialog();
    EventTarget().Attach(*this);
    RegisterSystemAlarmCallBackFunction(OnSystemAlarm);
    RegisterKeyCallBackFunction(OnKey);
    return true;
}

void CDialogConfigTab9::OnDestroy() {
    EventTarget().Detach(*this);
    TabPage::OnDestroy();
}

void CDialogConfigTab9::UseSuspender(power::Suspender* newSuspender) { suspender = newSuspender; }

void CDialogConfigTab9::AddAlarmLines(std::uint8_t alarms) {
    for (const AlarmBit& bit : kAlarmBits) {
        if ((alarms & bit.mask) != 0) AddLine(bit.text);
    }
}

void CDialogConfigTab9::OnSleepKey() {
    ++pendingKeys_;
    // A press that comes while an earlier one still suspends or shows its failure (its box runs
    // posted work) waits for it: presses are handled one after the other, never nested.
    if (handlingKeys_) return;
    handlingKeys_ = true;
    while (pendingKeys_ > 0 && IsWindow()) {
        --pendingKeys_;
        SuspendForKey();
    }
    pendingKeys_ = 0;
    handlingKeys_ = false;
}

void CDialogConfigTab9::SuspendForKey() {
    AddLine("Sleep Key");
    power::Suspender* current = suspender;
    if (current == nullptr || !current->Suspend()) {
        MessageBox("Suspend Failed!!!");
        return;
    }
    AddLine("The system is suspended.");
}

void CDialogConfigTab9::AddLine(const std::string& text) {
    const ui::LocalTime now = ui::GetLocalTime();
    char line[160];
    std::snprintf(line, sizeof line, "%d/%d/%d %d:%d:%d %s", now.year, now.month, now.day, now.hour,
                  now.minute, now.second, text.c_str());
    auto list = Item<ui::ListBox>(kEventList);
    while (list.GetCount() >= kLineLimit) list.DeleteString(0);
    const int added = list.InsertString(list.GetCount(), line);
    list.SetTopIndex(added);
}

}  // namespace qhn::device_utility
