#pragma once

#include <QFrame>
#include <array>
#include <functional>

#include "ui/controls.h"

namespace qhn::ui::qt {

// Four fields of 0..255 separated by dots; a field may be blank. It takes keys as the Windows IP
// address control does: digits only; "." or a space moves to the next field (selecting it) once
// the field holds a digit, and so does a field's third digit; Backspace at a field's start and
// Left or Right at its edges cross to the neighbouring field; a number above 255 becomes 255,
// selected, with a warning beside the field; a whole address pasted into a field fills all
// four. The control is one stop of the Tab key.
class IpAddressWidget : public QFrame {
  public:
    explicit IpAddressWidget(QWidget* parent);
    // Shows the fields; a field that already shows its value keeps its text, caret and selection.
    void setFields(const IpAddressControl::Fields& fields);
    IpAddressControl::Fields fields() const;
    // Called after each change the user makes.
    std::function<void()> onEdited;

  private:
    class Field;
    enum class Caret { Start, End, SelectAll };

    // Puts the focus in field index with its caret there; false when there is no such field.
    bool moveTo(int index, Caret caret);
    // A user's change of a field's text: a pasted whole address fills the four fields, a number
    // above 255 becomes 255.
    void edited(Field& field);

    std::array<Field*, 4> fields_{};
};

}  // namespace qhn::ui::qt
