#include "device_utility/pages/event/event_page.h"

#include <atomic>
#include <cstdio>

#include "callback_target.h"
#include "device_control/qhn5876.h"
#include "device_events.h"
#include "device_settings/event_texts.h"
#include "event_template.h"
#include "ui/application.h"

namespace qhn::device_utility {

namespace {

// A line as the page shows it: the local time, then the text.
std::string Stamped(const ui::LocalTime& now, const std::string& text) {
    char line[160];
    std::snprintf(line, sizeof line, "%d/%d/%d %d:%d:%d %s", now.year, now.month, now.day, now.hour,
                  now.minute, now.second, text.c_str());
    return line;
}

// The lines of an alarm's bits, in bit order, stamped with its arrival.
void AddAlarmLines(const DeviceEvents::Event& alarm, std::vector<std::string>& lines) {
    for (const std::string& text : device_settings::SystemAlarmTexts(alarm.alarms)) {
        lines.push_back(Stamped(alarm.arrived, text));
    }
}

std::atomic<power::Suspender*> suspender{nullptr};

CallbackTarget<CDialogConfigTab9, DeviceEvents>& EventTarget() {
    static CallbackTarget<CDialogConfigTab9, DeviceEvents> target;
    return target;
}

// The library's callbacks, on a thread of the library: they stamp the event with the time it
// came, however long the UI thread is busy elsewhere, and add it to the batch for the UI thread,
// so the library's thread never waits for the list, the suspend or a message box.
void QHN5876_CALL OnSystemAlarm(std::uint8_t alarms) {
    const ui::LocalTime now = ui::GetLocalTime();
    EventTarget().Deliver([alarms, now](DeviceEvents& events) { events.AddAlarms(alarms, now); });
}

void QHN5876_CALL OnKey() {
    const ui::LocalTime now = ui::GetLocalTime();
    EventTarget().Deliver([now](DeviceEvents& events) { events.AddSleepKey(now); });
}

}  // namespace

CDialogConfigTab9::CDialogConfigTab9()
    : TabPage(EventTemplate(), "Event"), waiting_(std::make_unique<DeviceEvents>()) {}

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

std::uint64_t CDialogConfigTab9::DroppedEvents() const { return waiting_->Dropped(); }

void CDialogConfigTab9::ApplyCallbacks(const DeviceEvents& events) {
    waiting_->Append(events);
    std::vector<std::string> lines;
    while (!waiting_->Empty() && IsWindow()) {
        if (waiting_->Front().kind == DeviceEvents::Event::Kind::kAlarm) {
            AddAlarmLines(waiting_->PopFront(), lines);
            continue;
        }
        // A press waits while one is handled: its box runs nested turns, which come here.
        if (handlingKey_) break;
        // The lines before a press show before it is handled.
        AddLines(lines);
        lines.clear();
        const DeviceEvents::Event press = waiting_->PopFront();
        handlingKey_ = true;
        SuspendForKey(press.arrived);
        handlingKey_ = false;
    }
    AddLines(lines);
}

void CDialogConfigTab9::SuspendForKey(const ui::LocalTime& pressed) {
    AddLines({Stamped(pressed, device_settings::kSleepKeyText)});
    // Painted now: the suspend blocks the UI thread before its next paint.
    Item<ui::ListBox>(kEventList).RedrawNow();
    power::Suspender* current = suspender;
    if (current == nullptr || !current->Suspend()) {
        MessageBox("Suspend Failed!!!");
        return;
    }
    AddLines({Stamped(ui::GetLocalTime(), "The system is suspended.")});
}

void CDialogConfigTab9::AddLines(const std::vector<std::string>& texts) {
    if (texts.empty() || !IsWindow()) return;
    // One change and one scroll of the list for the lines of a turn, however many.
    auto list = Item<ui::ListBox>(kEventList);
    list.SetTopIndex(list.AppendStrings(texts, kLineLimit));
}

}  // namespace qhn::device_utility
