#pragma once

#include <string>
#include <variant>

namespace qhn::ui::detail {

// A control's text in the form it was given: narrow bytes in the system code page, kept as they
// were set (a device's text the user did not edit goes back byte for byte), or wide UTF-16
// units (the program's wide texts, and on Windows what the user typed, which the window holds
// in UTF-16). Read in the other form it is converted through the system code page.
class WindowText {
  public:
    WindowText() = default;
    WindowText(std::string narrow) : value_(std::move(narrow)) {}    // NOLINT: most are narrow
    WindowText(const char* narrow) : value_(std::string(narrow)) {}  // NOLINT
    WindowText(std::u16string wide) : value_(std::move(wide)) {}     // NOLINT

    std::string narrow() const;
    std::u16string wide() const;
    bool empty() const;
    void clear() { value_ = std::string(); }
    // The same form and the same bytes or units.
    bool operator==(const WindowText& other) const { return value_ == other.value_; }
    bool operator!=(const WindowText& other) const { return !(*this == other); }

  private:
    std::variant<std::string, std::u16string> value_;
};

}  // namespace qhn::ui::detail
