/*
 * Holds a JSON value as a tree and writes it out on demand. Scalars keep their text in literal_:
 * numbers and booleans already in JSON form, strings raw until Text() escapes them. Arrays and
 * objects share members_, through which Text() recurses, so the order of insertion is the order of
 * output.
 */
#include "text/json_value.h"

#include <cstdio>

#include "text/json_string.h"

namespace qhn::text {

Json::Json(bool value) : kind_(Kind::kLiteral), literal_(value ? "true" : "false") {}
Json::Json(int value) : kind_(Kind::kLiteral), literal_(std::to_string(value)) {}
Json::Json(long long value) : kind_(Kind::kLiteral), literal_(std::to_string(value)) {}
Json::Json(const char* text) : kind_(Kind::kText), literal_(text) {}
Json::Json(std::string text) : kind_(Kind::kText), literal_(std::move(text)) {}

Json Json::Array() { return Json(Kind::kArray); }
Json Json::Object() { return Json(Kind::kObject); }

// Fixed notation with the given number of places: 2.5 with 2 places is kept as 2.50.
Json Json::Decimal(double value, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    Json number(Kind::kLiteral);
    number.literal_ = text;
    return number;
}

Json& Json::Add(Json element) {
    // Elements go in under an empty name, which Text() skips for arrays.
    members_.emplace_back("", std::move(element));
    return *this;
}

Json& Json::Set(std::string name, Json member) {
    // Appends without looking for the name: a name set twice is written twice.
    members_.emplace_back(std::move(name), std::move(member));
    return *this;
}

std::string Json::Text() const {
    switch (kind_) {
        case Kind::kNull:
            return "null";
        case Kind::kLiteral:
            return literal_;
        case Kind::kText:
            return jsonString(literal_);
        case Kind::kArray:
        case Kind::kObject:
            break;
    }
    const bool object = kind_ == Kind::kObject;
    std::string out = object ? "{" : "[";
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i > 0) out += ",";
        if (object) out += jsonString(members_[i].first) + ":";
        out += members_[i].second.Text();
    }
    return out + (object ? "}" : "]");
}

}  // namespace qhn::text
