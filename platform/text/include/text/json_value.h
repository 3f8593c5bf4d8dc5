#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qhn::text {

// A JSON value for the tools' machine-readable output: null, a boolean, a number, a text, an
// array or an object (members in the order added). The one JSON writer of the suite.
class Json {
  public:
    Json() = default;  // null
    Json(bool value);
    Json(int value);
    Json(long long value);
    Json(const char* text);
    Json(std::string text);
    static Json Array();
    static Json Object();
    // A number with `places` digits after the point: 2.500.
    static Json Decimal(double value, int places);

    Json& Add(Json element);                   // to an array
    Json& Set(std::string name, Json member);  // to an object

    // The value on one line, with no blanks; texts as jsonString writes them.
    std::string Text() const;

  private:
    enum class Kind { kNull, kLiteral, kText, kArray, kObject };
    explicit Json(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::kNull;
    std::string literal_;  // a boolean or number as written, or the text
    std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace qhn::text
