#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device_settings/tracker_choice_calls.h"
#include "device_settings/value_tables.h"

namespace qhn::device_settings {

// A value checked against its format: the value's canonical text, or why it is not accepted.
struct CheckedValue {
    std::optional<std::string> text;
    std::string reason;
};

// How a setting's value reads in a profile and on the command line: an item of a table, a number
// in a range, a text, an IPv4 address, hex bytes, or (read-only values) a text made by a
// function. Texts are what a technician reads on the device utility's pages.
class ValueFormat {
  public:
    using Show = std::string (*)(std::int32_t value);

    static ValueFormat Items(const std::vector<std::string>& items);  // value: the position
    static ValueFormat Choices(const std::vector<Choice>& choices);
    static ValueFormat Range(NumberRange range);
    static ValueFormat Text(std::size_t longestBytes);
    static ValueFormat Address();
    static ValueFormat HexBytes(std::size_t count);
    static ValueFormat Shown(Show show);

    // The text of a device value; nothing when the table has no item for it.
    std::optional<std::string> TextOf(std::int32_t value) const;
    // The device value of a canonical text (items, choices and ranges only).
    std::int32_t ValueOf(const std::string& canonical) const;
    // Checks a text typed by a person; item names match without regard to case or to the
    // number of blanks between words.
    CheckedValue Check(const std::string& text) const;
    // The accepted values, for the comment above a setting in an exported profile.
    std::string Accepted() const;
    // Texts are written in double quotes, so blanks at their ends and '#' stay theirs.
    bool Quoted() const { return kind_ == Kind::kText; }

  private:
    enum class Kind { kItems, kRange, kText, kAddress, kHex, kShown };
    struct Item {
        std::string text;
        std::int32_t value;
    };

    explicit ValueFormat(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::vector<Item> items_;
    NumberRange range_{0, 0};
    std::size_t length_ = 0;
    Show show_ = nullptr;
};

}  // namespace qhn::device_settings
