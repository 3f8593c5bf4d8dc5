/*
 * Turns the data of one update into two lines of JSON, one for its start and one for its end. Both
 * take their leading fields from the same helper, so the end line repeats those of the start line,
 * start time included, and the two can be matched. Times are worked out with integer arithmetic
 * alone, without the C library's calendar or time zone functions. Nothing is kept between calls
 * and no file is written: the caller gets strings.
 */
#include "service_record.h"

#include <cstdio>

#include "text/json_value.h"

namespace qhn::cli {

using text::Json;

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
    // Reached only by a value that is none of the enumerators above, which then counts as a
    // failure.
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
    // A remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: -1 ms gives 86399999, which makes the day count below -1 and not 0.
    const int64_t msOfDay = ((milliseconds % 86400000) + 86400000) % 86400000;
    int64_t days = (milliseconds - msOfDay) / 86400000;
    // Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    // Years start on 1 March here, which puts a leap day last: 2000-02-29 has dayOfEra 146096,
    // yearOfEra 399 and dayOfYear 365, then monthIndex 11, and comes out as day 29 of month 2.
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February belong to the year that began the March before, hence the one added.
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

// The fields both lines have, up to the image's fingerprint.
Json identity(const ServiceRecord& record, const char* kind) {
    Json fields = Json::Object();
    fields.Set("time", utcIso8601(record.time)).Set("record", kind);
    if (std::string(kind) == "ended") {
        // The difference of two wall clock times, so a clock set during the update changes it.
        const std::chrono::duration<double> took = record.endTime - record.time;
        fields.Set("end_time", utcIso8601(record.endTime))
            .Set("duration_seconds", Json::Decimal(took.count(), 3));
    }
    fields.Set("tool", record.tool)
        .Set("tool_version", record.toolVersion)
        .Set("model", record.model)
        .Set(record.connectionKey, record.connection);
    if (!record.connectionPath.empty()) {
        fields.Set(record.connectionKey + "_path", record.connectionPath);
    }
    fields.Set("image", record.image)
        .Set("image_version", record.identity.version)
        .Set("image_sha256", record.identity.sha256);
    return fields;
}

}  // namespace

std::string beganRecordLine(const ServiceRecord& record) {
    return identity(record, "began").Text() + "\n";
}

std::string endedRecordLine(const ServiceRecord& record) {
    Json steps = Json::Array();
    for (const StepReport& step : record.steps) {
        steps.Add(Json::Object()
                      .Set("step", step.name)
                      .Set("outcome", stepOutcomeName(step.result))
                      .Set("seconds", Json::Decimal(step.seconds, 3)));
    }
    return identity(record, "ended")
               .Set("steps", std::move(steps))
               .Set("erase_began", record.eraseBegan)
               .Set("result", resultName(record.result))
               .Set("reason", record.reason)
               .Set("exit_status", record.exitStatus)
               .Text() +
           "\n";
}

}  // namespace qhn::cli
