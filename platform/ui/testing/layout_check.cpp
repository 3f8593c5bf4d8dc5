/*
 * Compares the Qt widgets of an open dialog with the geometry and text held in its DialogCore, and
 * returns what differs as lines of text; an empty list means nothing was found. layoutFaults walks
 * the core's controls and the view's widgets by the same index, checks place and size first and
 * then hands visible controls to checkText. pagePlacementFaults looks at a page's window inside a
 * tab control instead. The checks keep no state between calls, but they need the windows to exist,
 * so they belong inside the modal loop.
 */
#include "ui_testing/layout_check.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>

#include "dialog_core.h"
#include "qt/dialog_view.h"
#include "qt/mnemonic.h"
#include "qt/widgets_backend.h"

namespace qhn::ui::qt {

namespace {

using detail::ControlState;

constexpr int kButtonPadding = 3;   // pixels a push button's caption keeps from each side
constexpr int kLineEditMargin = 2;  // pixels a line edit keeps its text from each side

std::string describe(const ControlState& control) {
    return "control " + std::to_string(control.id()) + " \"" + control.text.narrow() + "\"";
}

// Position, then size: a rectangle at 7,10 that is 60 wide and 14 high reads "7,10 60x14".
std::string toString(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

// The first row, from the top, where the frame's left edge differs from the background.
int frameTopOf(QWidget& box) {
    // Only column 0 is looked at, where a caption set in from the left edge cannot be mistaken for
    // the frame. If no row differs, the image's height comes back, which the caller sees as a
    // frame that starts too low unless the box is tiny.
    const QImage image = box.grab().toImage();
    const QRgb background = box.palette().color(QPalette::Window).rgb();
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(0, y) != background) return y;
    }
    return image.height();
}

// The width a line edit draws its text in, as the line edit lays it out: what the style leaves
// of it inside its frame, less its text margins and its own margin on each side.
int lineEditTextWidth(const QLineEdit& edit) {
    // QLineEdit's own way to fill this option is protected, so it is built here by hand. The style
    // works out the contents from the frame width and the state flags: a field without a frame
    // must pass 0, or it would seem to have less room than it has.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    if (edit.isReadOnly()) option.state |= QStyle::State_ReadOnly;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // With contents 100 pixels wide and no text margins, 100 - 2 * 2 leaves 96 pixels for the
    // text.
    return contents.marginsRemoved(edit.textMargins()).width() - 2 * kLineEditMargin;
}

// Measures with the widget's own font and adds at most one fault per control. The order of the
// type tests matters: a QCheckBox is also a QAbstractButton, so it has to be asked for first, or
// the room its indicator takes would not be counted. Widgets of other types pass without a check.
void checkText(const ControlState& control, QWidget& widget, std::vector<std::string>& faults) {
    const QFontMetrics metrics(widget.font());
    const QRect area = widget.rect();
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        const QString text = label->text();
        const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
        // The height of 100000 sets no practical limit, so the result tells how tall the text
        // becomes at the label's width. Without word wrap only line breaks in the text itself
        // start a new line.
        const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), 100000), flags, text);
        // A label lower than two font heights counts as a single line: with a font 16 pixels high,
        // anything under 32 pixels.
        if (needed.width() > area.width() || needed.height() > area.height()) {
            faults.push_back(describe(control) + ": text needs " + toString(needed) + ", has " +
                             toString(area));
        } else if (area.height() < 2 * metrics.height() &&
                   metrics.horizontalAdvance(text) > area.width()) {
            // A label of one line keeps its whole text, trailing blanks too, on that line.
            faults.push_back(describe(control) + ": text needs " +
                             std::to_string(metrics.horizontalAdvance(text)) +
                             " px on its line, has " + std::to_string(area.width()));
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        // A field that does not scroll, as its template has it, shows its whole text.
        const int needed = metrics.horizontalAdvance(edit->text());
        const int room = lineEditTextWidth(*edit);
        if (!control.has(Style::AutoHScroll) && needed > room) {
            faults.push_back(describe(control) + ": text needs " + std::to_string(needed) +
                             " px, has " + std::to_string(room));
        }
    } else if (auto* check = qobject_cast<QCheckBox*>(&widget)) {
        // The caption starts after the indicator and the gap behind it: with 13 and 6 pixels for
        // these, a caption of 50 pixels needs 69.
        const int indicator = check->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                              check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        if (indicator + metrics.horizontalAdvance(withoutMnemonic(check->text())) > area.width()) {
            faults.push_back(describe(control) + ": check box text cut off");
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        // A caption 44 pixels wide needs a button of at least 50.
        if (metrics.horizontalAdvance(withoutMnemonic(button->text())) + 2 * kButtonPadding >
            area.width()) {
            faults.push_back(describe(control) + ": button caption cut off");
        }
    }
}

}  // namespace

// The faults come in the order of the controls. Place, frame and text are tested independently, so
// one control can add several lines.
std::vector<std::string> layoutFaults(const CDialog& dialog) {
    std::vector<std::string> faults;
    detail::DialogCore& core = *dialog.core();
    auto* view = dynamic_cast<DialogView*>(core.view());
    // The cast gives null both when the core has no view and when its view belongs to another
    // backend.
    if (view == nullptr) return {"no Qt window"};
    for (std::size_t i = 0; i < core.controls().size(); ++i) {
        const ControlState& control = core.controls()[i];
        QWidget* widget = view->widgetAt(i);
        const QRect expected(control.pixels.left, control.pixels.top, control.pixels.width(),
                             control.pixels.height());
        if (control.kind() == ControlKind::Icon) {
            // An icon control takes the size of its picture at the template's top-left corner.
            const auto* label = qobject_cast<QLabel*>(widget);
            // The size is not compared with the template. Instead the picture has to lie wholly in
            // the client area, which would cut off whatever reaches out.
            if (label == nullptr || label->pixmap().isNull()) {
                faults.push_back(describe(control) + ": no picture");
            } else if (widget->pos() != expected.topLeft() ||
                       !view->client()->rect().contains(widget->geometry())) {
                faults.push_back(describe(control) + ": picture at " +
                                 toString(widget->geometry()));
            }
            // The checks below would report a picture whose size differs from its template
            // rectangle, which is allowed here.
            continue;
        }
        // The comparison is exact, so a single pixel in place or size is a fault, and it covers
        // hidden controls too.
        if (widget->geometry() != expected) {
            faults.push_back(describe(control) + ": at " + toString(widget->geometry()) +
                             ", template " + toString(expected));
        }
        if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            // The frame line runs through the middle of the caption's line.
            const int top = frameTopOf(*box);
            // For a font 16 pixels high the frame may start at row 9 at the latest: half the
            // height, and one pixel of tolerance.
            if (top > QFontMetrics(box->font()).height() / 2 + 1) {
                faults.push_back(describe(control) + ": frame starts " + std::to_string(top) +
                                 " px below the group box's top");
            }
        }
        if (control.visible) checkText(control, *widget, faults);
    }
    return faults;
}

// Expects the page's window to be a child of the tab control, because the page's geometry, which
// is relative to its parent, is compared directly with the tab control's own rectangle.
std::vector<std::string> pagePlacementFaults(const CDialog& host, int tabsId, const CDialog& page) {
    QWidget* tabs = WidgetsBackend::controlWidgetOf(*host.core(), tabsId);
    QWidget* pageWindow = WidgetsBackend::windowOf(*page.core());
    const QTabBar* bar = tabs != nullptr ? tabs->findChild<QTabBar*>() : nullptr;
    if (bar == nullptr || pageWindow == nullptr) return {"no tab control or no page window"};
    std::vector<std::string> faults;
    if (!pageWindow->isVisible()) faults.push_back("the page is not shown");
    if (!tabs->rect().contains(pageWindow->geometry())) {
        faults.push_back("the page at " + toString(pageWindow->geometry()) +
                         " reaches out of the tab control");
    }
    // QRect::bottom() is the last row inside the rectangle, not the one after it. A tab bar 24
    // pixels high at the top has bottom 23, so a page that starts at row 23 passes and one at row
    // 22 is reported.
    if (bar->geometry().bottom() > pageWindow->geometry().top()) {
        faults.push_back("the page covers the tabs");
    }
    // Only direct children have their geometry in the page's coordinates; the inner widgets of a
    // composite control count from that control and would be compared wrongly.
    for (const QWidget* control : pageWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!pageWindow->rect().contains(control->geometry())) {
            faults.push_back(std::string(control->metaObject()->className()) + " at " +
                             toString(control->geometry()) + " cut off at the page's edge");
        }
    }
    return faults;
}

}  // namespace qhn::ui::qt
