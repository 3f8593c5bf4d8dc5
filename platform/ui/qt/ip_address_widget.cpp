#include "qt/ip_address_widget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolTip>
#include <QValidator>
#include <optional>

namespace qhn::ui::qt {

namespace {

constexpr int kDigits = 3;
constexpr int kLargest = 255;

bool isDigit(const QString& typed) {
    return typed.size() == 1 && typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9');
}

// Whether a key's text is typed: neither Alt, Control nor Meta is held (Alt+Space opens the
// window's system menu).
bool plainText(const QKeyEvent& event) {
    return (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) == 0;
}

// The four fields of "a.b.c.d" (blanks around it allowed), or nothing when text is not a whole
// address.
std::optional<IpAddressControl::Fields> wholeAddress(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    IpAddressControl::Fields fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int value = match.captured(static_cast<int>(i) + 1).toInt();
        if (value > kLargest) return std::nullopt;
        fields[i] = static_cast<std::uint8_t>(value);
    }
    return fields;
}

// Takes up to three digits, or a whole address: only a paste (of any kind: keys, menu, middle
// button, a drop) brings a dot into a field, as typed dots move on instead.
class FieldValidator : public QValidator {
  public:
    explicit FieldValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int&) const override {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
        return digits.match(input).hasMatch() || wholeAddress(input) ? Acceptable : Invalid;
    }
};

}  // namespace

// One field: up to three digits, and the keys that move between the fields.
class IpAddressWidget::Field : public QLineEdit {
  public:
    Field(IpAddressWidget& owner, int index) : QLineEdit(&owner), owner_(owner), index_(index) {
        setFrame(false);
        setAlignment(Qt::AlignCenter);
        setValidator(new FieldValidator(this));
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (crossesOver(*event)) return;
        const QString typed = event->text();
        if (plainText(*event) && (typed == QLatin1String(".") || typed == QLatin1String(" "))) {
            // Ends the field's number and is never part of it.
            if (!text().isEmpty()) owner_.moveTo(index_ + 1, Caret::SelectAll);
            return;
        }
        const QString before = text();
        QLineEdit::keyPressEvent(event);
        // A third digit typed at the end fills the field (a number above 255 is left selected).
        if (isDigit(typed) && text() != before && text().size() == kDigits &&
            cursorPosition() == kDigits && !hasSelectedText()) {
            owner_.moveTo(index_ + 1, Caret::SelectAll);
        }
    }

  private:
    // Backspace and Left at the field's start go to the end of the field before, Right at its
    // end to the start of the next one.
    bool crossesOver(const QKeyEvent& event) {
        if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || hasSelectedText()) {
            return false;
        }
        switch (event.key()) {
            case Qt::Key_Backspace:
            case Qt::Key_Left:
                return cursorPosition() == 0 && owner_.moveTo(index_ - 1, Caret::End);
            case Qt::Key_Right:
                return cursorPosition() == text().size() && owner_.moveTo(index_ + 1, Caret::Start);
            default:
                return false;
        }
    }

    IpAddressWidget& owner_;
    int index_;
};

IpAddressWidget::IpAddressWidget(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) layout->addWidget(new QLabel(".", this));
        auto* field = new Field(*this, static_cast<int>(i));
        // The first field is the control's one stop of the Tab key; the others are reached by
        // typing, the arrow keys or a click.
        if (i > 0) field->setFocusPolicy(Qt::ClickFocus);
        QObject::connect(field, &QLineEdit::textEdited, this, [this, field] { edited(*field); });
        layout->addWidget(field, 1);
        fields_[i] = field;
    }
}

void IpAddressWidget::setFields(const IpAddressControl::Fields& fields) {
    const IpAddressControl::Fields shown = this->fields();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (shown[i] == fields[i]) continue;
        fields_[i]->setText(fields[i] ? QString::number(*fields[i]) : QString());
    }
}

IpAddressControl::Fields IpAddressWidget::fields() const {
    IpAddressControl::Fields result;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        bool number = false;
        const int value = fields_[i]->text().toInt(&number);
        if (number) result[i] = static_cast<std::uint8_t>(value);
    }
    return result;
}

bool IpAddressWidget::moveTo(int index, Caret caret) {
    if (index < 0 || index >= static_cast<int>(fields_.size())) return false;
    Field& field = *fields_[static_cast<std::size_t>(index)];
    field.setFocus(Qt::OtherFocusReason);
    switch (caret) {
        case Caret::Start:
            field.setCursorPosition(0);
            break;
        case Caret::End:
            field.setCursorPosition(static_cast<int>(field.text().size()));
            break;
        case Caret::SelectAll:
            field.selectAll();
            break;
    }
    return true;
}

void IpAddressWidget::edited(Field& field) {
    const int value = field.text().toInt();  // 0 for a blank field
    if (const std::optional<IpAddressControl::Fields> address = wholeAddress(field.text())) {
        setFields(*address);  // a pasted address: each field takes its own number
        moveTo(static_cast<int>(fields_.size()) - 1, Caret::End);
    } else if (value > kLargest) {
        // As the Windows control does: the largest value instead, selected to be typed over.
        field.setText(QString::number(kLargest));
        field.selectAll();
        QApplication::beep();
        QToolTip::showText(field.mapToGlobal(QPoint(0, field.height())),
                           QStringLiteral("%1 is not a valid entry. Please specify a value "
                                          "between 0 and %2 for this field.")
                               .arg(value)
                               .arg(kLargest),
                           &field);
    }
    if (onEdited) onEdited();
}

}  // namespace qhn::ui::qt
