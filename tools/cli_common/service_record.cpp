#include "service_record.h"

#include <cstdio>

namespace qhn::cli {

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
    // Reached only with a value outside the enumeration. Without a default label, compilers can
    // warn about an enumerator that has no case.
    return "failed";
}

const char* stepOutcomeName(UpdateResult result) {
    return result == UpdateResult::kUpdated ? "ok" : resultName(result);
}

// Length of the valid UTF-8 sequence starting at text[at], or 0 when there is none.
size_t utf8SequenceLength(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    uint32_t lowest = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII, and bytes
    // from 0xF5 up because they would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size()) return 0;
    // Keeps the lead byte's payload bits: for length 3 the mask is 0x0F, so 0xE2 gives 2, and with
    // 0x82 and 0xAC following the code point becomes 0x20AC.
    uint32_t codePoint = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The lowest value rules out overlong forms: 0xE0 0x80 0xAF decodes to 0x2F, which is below
    // 0x800.
    return codePoint < lowest || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

std::string escapedByte(unsigned char byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
    return escaped;
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string json = "\"";
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += static_cast<char>(byte);
            ++at;
        } else if (byte >= 0x20 && byte < 0x7F) {
            json += static_cast<char>(byte);
            ++at;
        } else if (const size_t length = byte >= 0x80 ? utf8SequenceLength(text, at) : 0) {
            json.append(text, at, length);
            at += length;
        } else {
            json += escapedByte(byte);
            ++at;
        }
    }
    return json + "\"";
}

std::string utcIso8601(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = time.time_since_epoch();
    const int64_t milliseconds = duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    // The second modulo keeps the time of day from going negative before 1970: -1 ms gives
    // 86399999, and the day number then becomes -1.
    const int64_t msOfDay = ((milliseconds % 86400000) + 86400000) % 86400000;
    int64_t days = (milliseconds - msOfDay) / 86400000;
    // Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
    days += 719468;
    // Days now count from 1 March of year 0, so a leap day falls at the end of its year. An era is
    // 400 years or 146097 days; 1970-01-01 is day 719468, which gives era 4 and day 135080 within
    // it.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    // Index 0 is March, so January and February are 10 and 11 and belong to the next calendar
    // year. For 1970-01-01, day of year 306 gives index 10, hence month 1, day 1 and year 369 +
    // 1600 + 1 = 1970.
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

std::string serviceRecordLine(const ServiceRecord& record) {
    std::string steps;
    for (const StepReport& step : record.steps) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", step.seconds);
        if (!steps.empty()) steps += ',';
        steps += "{\"step\":" + jsonString(step.name) +
                 ",\"outcome\":" + jsonString(stepOutcomeName(step.result)) +
                 ",\"seconds\":" + seconds + "}";
    }
    // The connection key becomes a member name without escaping, so it must hold no quotes,
    // backslashes or control characters.
    return "{\"time\":" + jsonString(utcIso8601(record.time)) +
           ",\"tool\":" + jsonString(record.tool) +
           ",\"tool_version\":" + jsonString(record.toolVersion) +
           ",\"model\":" + jsonString(record.model) + ",\"" + record.connectionKey +
           "\":" + jsonString(record.connection) + ",\"image\":" + jsonString(record.image) +
           ",\"image_version\":" + jsonString(record.identity.version) +
           ",\"image_sha256\":" + jsonString(record.identity.sha256) + ",\"steps\":[" + steps +
           "],\"result\":" + jsonString(resultName(record.result)) +
           ",\"reason\":" + jsonString(record.reason) +
           ",\"exit_status\":" + std::to_string(record.exitStatus) + "}\n";
}

}  // namespace qhn::cli
