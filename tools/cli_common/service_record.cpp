#include "service_record.h"

#include <cstdio>

#include "text/json_string.h"

namespace qhn::cli {

using text::jsonString;

namespace {

const char* resultName(UpdateResult result) {
    switch (result) {
        case UpdateResult::kUpdated:
            return "updated";
        case UpdateResult::kFailed:
            return "failed";
        case UpdateResult::kInterrupted:
            return "stopped";
    }
    return "failed";
}

const char* stepOutcomeName(UpdateResult result) {
    return result == UpdateResult::kUpdated ? "ok" : resultName(result);
}

}  // namespace

std::string utcIso8601(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = time.time_since_epoch();
    const int64_t milliseconds = duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    const int64_t msOfDay = ((milliseconds % 86400000) + 86400000) % 86400000;
    int64_t days = (milliseconds - msOfDay) / 86400000;
    // Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[40];
    std::snprintf(
        text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%03lldZ",
        static_cast<long long>(year), static_cast<long long>(month), static_cast<long long>(day),
        static_cast<long long>(msOfDay / 3600000), static_cast<long long>(msOfDay / 60000 % 60),
        static_cast<long long>(msOfDay / 1000 % 60), static_cast<long long>(msOfDay % 1000));
    return text;
}

namespace {

// The fields both lines begin with, up to the image's fingerprint.
std::string identityFields(const ServiceRecord& record, const char* kind) {
    std::string fields =
        "{\"time\":" + jsonString(utcIso8601(record.time)) + ",\"record\":" + jsonString(kind);
    if (std::string(kind) == "ended") {
        const std::chrono::duration<double> took = record.endTime - record.time;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", took.count());
        fields += ",\"end_time\":" + jsonString(utcIso8601(record.endTime)) +
                  ",\"duration_seconds\":" + seconds;
    }
    fields += ",\"tool\":" + jsonString(record.tool) +
              ",\"tool_version\":" + jsonString(record.toolVersion) +
              ",\"model\":" + jsonString(record.model) + ",\"" + record.connectionKey +
              "\":" + jsonString(record.connection);
    if (!record.connectionPath.empty()) {
        fields += ",\"" + record.connectionKey + "_path\":" + jsonString(record.connectionPath);
    }
    return fields + ",\"image\":" + jsonString(record.image) +
           ",\"image_version\":" + jsonString(record.identity.version) +
           ",\"image_sha256\":" + jsonString(record.identity.sha256);
}

}  // namespace

std::string beganRecordLine(const ServiceRecord& record) {
    return identityFields(record, "began") + "}\n";
}

std::string endedRecordLine(const ServiceRecord& record) {
    std::string steps;
    for (const StepReport& step : record.steps) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", step.seconds);
        if (!steps.empty()) steps += ',';
        steps += "{\"step\":" + jsonString(step.name) +
                 ",\"outcome\":" + jsonString(stepOutcomeName(step.result)) +
                 ",\"seconds\":" + seconds + "}";
    }
    return identityFields(record, "ended") + ",\"steps\":[" + steps +
           "],\"erase_began\":" + (record.eraseBegan ? "true" : "false") +
           ",\"result\":" + jsonString(resultName(record.result)) +
           ",\"reason\":" + jsonString(record.reason) +
           ",\"exit_status\":" + std::to_string(record.exitStatus) + "}\n";
}

}  // namespace qhn::cli
