// `watch`: the device's events, time-stamped as the Event page shows them, until stopped.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>

#include "device_commands.h"
#include "device_control/qhn5876.h"
#include "device_settings/event_texts.h"
#include "text/json_value.h"

namespace qhn::device_cli {

using text::Json;

namespace {

// The longest wait before stopRequested is asked again. A stop request does not notify the
// condition variable, so without this limit a quiet device would keep the watch from ending.
constexpr auto kStopPoll = std::chrono::milliseconds(100);

struct Event {
    enum class Kind { kSleepKey, kSystemAlarm, kBattery } kind;
    // The alarm bits or the battery code as the callback got them; 0 for the sleep key.
    std::uint8_t code;
    // Taken when the event is queued, so a delay in printing does not shift it.
    std::time_t time;
};

// Events from the library's thread to the watching one; the callbacks only queue them.
struct EventQueue {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Event> events;

    // Runs on the thread that calls the callbacks. The lock ends before the notify, so the woken
    // thread does not run straight into a held mutex.
    void Push(Event::Kind kind, std::uint8_t code) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            events.push_back({kind, code, std::time(nullptr)});
        }
        arrived.notify_one();
    }
};

// The callbacks take no context argument, so they reach the queue through this single instance,
// which outlives each RunWatch call.
EventQueue& Queue() {
    static EventQueue queue;
    return queue;
}

void QHN5876_CALL OnKey() { Queue().Push(Event::Kind::kSleepKey, 0); }
void QHN5876_CALL OnSystemAlarm(std::uint8_t alarms) {
    Queue().Push(Event::Kind::kSystemAlarm, alarms);
}
void QHN5876_CALL OnBattery(std::uint8_t code) { Queue().Push(Event::Kind::kBattery, code); }

// The event's lines (a system alarm has one per bit), with the name of its kind.
std::vector<std::string> TextsOf(const Event& event, const char*& kind) {
    switch (event.kind) {
        case Event::Kind::kSleepKey:
            kind = "sleep_key";
            return {device_settings::kSleepKeyText};
        case Event::Kind::kSystemAlarm: {
            kind = "system_alarm";
            // Bits the device utility has no text for are not dropped: a script must see them.
            std::vector<std::string> texts = device_settings::SystemAlarmTexts(event.code);
            if (const std::uint8_t unknown = device_settings::UnknownSystemAlarmBits(event.code)) {
                char text[48];
                std::snprintf(text, sizeof text, "System alarm bits 0x%02X", unknown);
                texts.emplace_back(text);
            }
            return texts;
        }
        case Event::Kind::kBattery:
            break;
    }
    kind = "battery_alarm";
    const char* text = device_settings::BatteryAlarmText(event.code);
    return {text != nullptr ? text : "Battery alarm " + std::to_string(event.code)};
}

void Print(const Request& request, ToolIo& io, const Event& event) {
    // localtime returns a pointer to shared storage, so the result is copied at once.
    const std::tm local = *std::localtime(&event.time);
    const char* kind = "";
    // TextsOf runs once, before the first turn of the loop, so kind is already set in the body.
    // The lines of one system alarm share its time and code.
    for (const std::string& text : TextsOf(event, kind)) {
        char stamp[64];
        if (request.json) {
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
            // std::endl flushes, so a program reading through a pipe gets each event as it
            // happens.
            io.out << Json::Object()
                          .Set("time", stamp)
                          .Set("event", kind)
                          .Set("code", static_cast<int>(event.code))
                          .Set("text", text)
                          .Text()
                   << std::endl;
        } else {
            // As the Event page writes it: numbers without leading zeros.
            std::snprintf(stamp, sizeof stamp, "%d/%d/%d %d:%d:%d", local.tm_year + 1900,
                          local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec);
            io.out << stamp << " " << text << std::endl;
        }
    }
}

}  // namespace

int RunWatch(const Request& request, ToolIo& io) {
    const DeviceConnection device(request, io);
    if (!device.Connected()) return kExitNoDevice;
    RegisterKeyCallBackFunction(OnKey);
    RegisterSystemAlarmCallBackFunction(OnSystemAlarm);
    RegisterBatteryCallBackFunction(OnBattery);
    io.err << "Watching the device's events; Ctrl-C stops." << std::endl;
    EventQueue& queue = Queue();
    // Events that came before the stop are printed, also those of the last turn.
    for (bool stopping = false; !stopping;) {
        stopping = io.stopSignal() != 0;
        std::deque<Event> arrived;
        {
            std::unique_lock<std::mutex> lock(queue.mutex);
            if (!stopping) {
                queue.arrived.wait_for(lock, kStopPoll, [&queue] { return !queue.events.empty(); });
            }
            arrived.swap(queue.events);
        }
        for (const Event& event : arrived) Print(request, io, event);
    }
    RegisterKeyCallBackFunction(nullptr);
    RegisterSystemAlarmCallBackFunction(nullptr);
    RegisterBatteryCallBackFunction(nullptr);
    return kExitDone;
}

}  // namespace qhn::device_cli
