/*
 * Builds the Qt widgets that show one dialog core and keeps the two in step in both directions.
 * The constructor makes the window, then a widget per control, in the core's order, so a position
 * in the core's control list is also the position of its widget. From core to screen,
 * controlChanged and windowChanged receive masks of change bits and copy the marked state into the
 * widgets through apply. From user to core, connectInput turns Qt signals into the core's user
 * calls. Since both paths touch the same widgets, apply blocks their signals while it writes;
 * otherwise a change made by the program would return as user input.
 */
#include "qt/dialog_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>
#include <algorithm>

#include "dialog_core.h"
#include "qt/dialog_font.h"
#include "qt/dialog_window.h"
#include "qt/images.h"
#include "qt/ip_address_widget.h"
#include "qt/mnemonic.h"
#include "qt/narrow_text.h"
#include "qt/paint_requests.h"
#include "qt/widgets.h"
#include "row_sync.h"

namespace qhn::ui::qt {

using detail::ControlState;
using detail::DialogCore;

namespace {

QString qs(const detail::WindowText& text) { return toQString(text); }

// RightAlign wins when both flags are set. The result covers the horizontal part alone; callers
// combine it with a vertical flag.
Qt::Alignment horizontalAlignment(const ControlState& control) {
    if (control.has(Style::RightAlign)) return Qt::AlignRight;
    if (control.has(Style::Center)) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// QRect takes a position and a size, while Rect holds exclusive edges: left 10, top 5, right 30,
// bottom 25 becomes a 20 by 20 rectangle at 10,5.
QRect toQRect(const Rect& rect) { return {rect.left, rect.top, rect.width(), rect.height()}; }

// Without a colour the widget keeps the palette it has. With one, both text roles are set because
// labels draw with WindowText and input fields and lists with Text. Starting from the widget's own
// palette keeps its other roles, such as the background makeWidget gives read-only fields.
void setTextColor(QWidget* widget, const std::optional<Rgb>& color) {
    if (!color) return;
    QPalette palette = widget->palette();
    const QColor qcolor(color->red, color->green, color->blue);
    palette.setColor(QPalette::WindowText, qcolor);
    palette.setColor(QPalette::Text, qcolor);
    widget->setPalette(palette);
}

}  // namespace

DialogView::DialogView(DialogCore& core, QWidget* parent) : core_(core) {
    const bool page = core.childPage();
    if (page) {
        // A child page has no frame, so its window and the area that holds its controls are one
        // widget; a top-level window has a separate client widget.
        window_ = client_ = new QWidget(parent);
    } else {
        topLevel_ = new DialogWindow(core, parent);
        // CustomizeWindowHint switches off Qt's default title bar set, so the window gets just the
        // parts listed here, and a minimise button if the template asks for one.
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((core.source().style & DialogStyle::MinimizeBox) != 0) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        topLevel_->setWindowFlags(flags);
        topLevel_->setWindowTitle(qs(core.caption()));
        // A top-level window takes only the size of the core's rectangle, as the size of its
        // client area. A child page also takes the position, further down.
        topLevel_->setClientSize(QSize(core.windowRect().width(), core.windowRect().height()));
        window_ = topLevel_;
        client_ = topLevel_->client();
    }
    // The font must be set before the controls are made: they inherit it, and makeWidget measures
    // a combo box row with it.
    window_->setFont(dialogFont(core.source()));
    if (page) window_->setGeometry(toQRect(core.windowRect()));
    // Stays hidden while it is filled. A visible child page is shown at the end of the
    // constructor; a top-level window appears later, through windowChanged.
    window_->setVisible(false);

    for (ControlState& control : core.controls()) {
        QWidget* widget = makeWidget(control);
        widget->setGeometry(toQRect(control.pixels));
        // ~0 sets all change bits, so the whole initial state is copied. That includes the repaint
        // bit, but nothing is painted yet because a widget in a hidden window is not visible.
        // Input is connected afterwards, so this first fill reaches no handler.
        apply(control, widget, ~0);
        connectInput(control, widget);
        widgets_.push_back(widget);
    }
    // Widgets made later lie above earlier ones, so a frame that follows its controls in the
    // template would cover them if it were not lowered.
    for (QWidget* widget : widgets_) {
        if (qobject_cast<QGroupBox*>(widget) != nullptr) widget->lower();  // frames stay behind
    }
    if (page && core.visible()) window_->setVisible(true);
}

// Qt deletes child widgets with their parent, so the control widgets go with the window and
// widgets_ needs no loop.
DialogView::~DialogView() { delete window_; }

// Returns the first match, which matters for -1, the id that unaddressed controls share. The loop
// is bounded by widgets_, which is shorter than the core's list while the constructor is still
// filling it.
QWidget* DialogView::controlWidget(int id) const {
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        if (core_.controls()[i].id() == id) return widgets_[i];
    }
    return nullptr;
}

QWidget* DialogView::makeWidget(ControlState& control) {
    switch (control.kind()) {
        case ControlKind::Static: {
            auto* label = new QLabel(client_);
            label->setAlignment(horizontalAlignment(control) | Qt::AlignTop);
            // Left-aligned labels wrap at the label's width; right-aligned and centred ones stay
            // on one line.
            label->setWordWrap(!control.has(Style::RightAlign) && !control.has(Style::Center));
            return label;
        }
        case ControlKind::GroupBox:
            return new GroupFrame(client_);
        case ControlKind::PushButton: {
            auto* button = new QPushButton(client_);
            // Qt can make an auto-default button the default when it gets the focus. With that
            // off, the template's DefaultButton style alone decides.
            button->setAutoDefault(false);
            button->setDefault(control.has(Style::DefaultButton));
            return button;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(client_);
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(client_);
            edit->setAlignment(horizontalAlignment(control) | Qt::AlignVCenter);
            edit->setReadOnly(control.has(Style::ReadOnly));
            if (control.has(Style::ReadOnly)) {  // read-only fields look inactive
                QPalette palette = edit->palette();
                palette.setColor(QPalette::Base, palette.color(QPalette::Window));
                edit->setPalette(palette);
            }
            return edit;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(client_);
            combo->setEditable(control.has(Style::DropDown));
            // Otherwise Enter in the edit field would add the typed text as a new row, and the
            // widget's rows would no longer match the core's items.
            combo->setInsertPolicy(QComboBox::NoInsert);
            // The list opens as tall as the template's drop-down height allows, as on Windows,
            // and scrolls beyond that: styles that place the popup over the field ignore the
            // number of rows, so its window's height is bounded too.
            const int listHeight = core_.dropDownListHeight(control);
            const int rowHeight = combo->fontMetrics().height();
            // With a list height of 100 and a row height of 16 this gives 6 rows. The inner max
            // prevents a division by zero, the outer one keeps at least one row when the list
            // height is smaller than a row.
            combo->setMaxVisibleItems(std::max(listHeight / std::max(rowHeight, 1), 1));
            combo->view()->window()->setMaximumHeight(std::max(listHeight, rowHeight) +
                                                      2 * combo->view()->frameWidth());
            return combo;
        }
        case ControlKind::ProgressBar: {
            auto* bar = new QProgressBar(client_);
            bar->setTextVisible(false);
            return bar;
        }
        case ControlKind::TrackBar: {
            auto* slider = new QSlider(Qt::Horizontal, client_);
            slider->setTickPosition(control.has(Style::NoTicks) ? QSlider::NoTicks
                                                                : QSlider::TicksBelow);
            return slider;
        }
        case ControlKind::ListView: {
            auto* list = new ReportList(client_);
            // Rows have no children, so the space for expand marks at the left is dropped.
            list->setRootIsDecorated(false);
            list->setUniformRowHeights(true);
            list->setSelectionBehavior(QAbstractItemView::SelectRows);
            list->setHeaderHidden(!control.has(Style::Report));
            return list;
        }
        case ControlKind::ListBox:
            return new QListWidget(client_);
        case ControlKind::IpAddress:
            return new IpAddressWidget(client_);
        case ControlKind::TabControl:
            return new TabHost(core_, control.id(), client_);
        case ControlKind::Icon:
            return new QLabel(client_);
    }
    // Reached only by a value outside the enumeration. Returning a plain widget, not null, lets
    // the constructor go on and keeps widgets_ aligned with the controls.
    return new QWidget(client_);
}

// The lambdas hold a reference to the core and a copy of the id, so the core must outlive the
// widgets. Edit fields and combo boxes use signals that Qt sends for user actions alone
// (textEdited, activated). The slider, list and tab signals also fire when code changes the value,
// and rely on the blockers in apply to stay silent then. Kinds without a branch here get no
// connection.
void DialogView::connectInput(ControlState& control, QWidget* widget) {
    DialogCore& core = core_;
    const int id = control.id();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, widget,
                         [&core, id] { core.userClick(id); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QObject::connect(edit, &QLineEdit::textEdited, widget, [&core, id](const QString& text) {
            core.userType(id, fromQString(text));
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QObject::connect(combo, &QComboBox::activated, widget,
                         [&core, id](int index) { core.userSelect(id, index); });
        // Only an editable combo box has a line edit. Typed text then goes to userType, as from a
        // plain edit field, while picking a row goes to userSelect.
        if (combo->lineEdit() != nullptr) {
            QObject::connect(
                combo->lineEdit(), &QLineEdit::textEdited, widget,
                [&core, id](const QString& text) { core.userType(id, fromQString(text)); });
        }
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        QObject::connect(slider, &QSlider::valueChanged, widget,
                         [&core, id](int pos) { core.userScroll(id, pos); });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QObject::connect(list, &QListWidget::currentRowChanged, widget, [&core, id](int row) {
            // Row -1 means that the list has no current row, for example after it was emptied, and
            // is not a selection by the user.
            if (row >= 0) core.userSelect(id, row);
        });
    } else if (auto* ip = dynamic_cast<IpAddressWidget*>(widget)) {
        // Passes all the fields on each edit, not just the one that changed.
        ip->onEdited = [&core, id, ip] { core.userSetAddress(id, ip->fields()); };
    } else if (auto* tabs = dynamic_cast<TabHost*>(widget)) {
        // The signal comes from the tab bar inside the host, so blocking the host's signals does
        // not silence it; apply blocks the bar separately.
        QObject::connect(tabs->bar(), &QTabBar::currentChanged, widget,
                         [&core, id](int index) { core.userSelect(id, index); });
    }
}

void DialogView::controlChanged(ControlState& control, int changes) {
    // The control must be an element of the core's own list, since its index is its distance from
    // the first element: the third control gives 2 and so widgets_[2]. A control whose widget is
    // not made yet fails the bound check and is skipped; the constructor applies its full state
    // later.
    const auto index = static_cast<std::size_t>(&control - core_.controls().data());
    if (index < widgets_.size()) apply(control, widgets_[index], changes);
}

void DialogView::apply(ControlState& control, QWidget* widget, int changes) {
    const QSignalBlocker blocker(widget);  // changes made here are not user input
    if ((changes & detail::kChangeEnabled) != 0) {
        // Qt would pass the focus of a control being disabled on to the next one, which may be a
        // read-only field that then shows its text selected; the window keeps it instead.
        QWidget* focused = QApplication::focusWidget();
        if (!control.enabled && focused != nullptr &&
            (focused == widget || widget->isAncestorOf(focused))) {
            // Has to happen before setEnabled, which is when Qt moves the focus. The ancestor test
            // above covers a focus held by an inner widget, such as a combo box's edit field.
            // window() leads from a child page to the enclosing top-level window.
            window_->window()->setFocus(Qt::OtherFocusReason);
        }
        widget->setEnabled(control.enabled);
    }
    if ((changes & detail::kChangeVisible) != 0) widget->setVisible(control.visible);
    if ((changes & detail::kChangeColor) != 0) setTextColor(widget, control.textColor);

    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (control.kind() == ControlKind::Icon) {
            // Without an icon the label keeps what it shows. With one it takes the picture's size,
            // replacing the size from the template.
            if ((changes & detail::kChangeIcon) != 0 && control.icon) {
                label->setPixmap(QPixmap::fromImage(toImage(*control.icon)));
                label->resize(control.icon->width, control.icon->height);
            }
        } else if ((changes & detail::kChangeText) != 0) {
            label->setText(withoutMnemonic(qs(control.text)));
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        if ((changes & detail::kChangeText) != 0) group->setTitle(qs(control.text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if ((changes & detail::kChangeText) != 0) button->setText(qs(control.text));
        if ((changes & detail::kChangeCheck) != 0) button->setChecked(control.checked != 0);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Setting the same text again would still move the cursor, so a field that already shows
        // the text is left alone. After a real change the cursor goes to the start, so that a long
        // text shows its beginning.
        if ((changes & detail::kChangeText) != 0 && edit->text() != qs(control.text)) {
            edit->setText(qs(control.text));
            edit->setCursorPosition(0);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // The edit field is an object of its own that the outer blocker does not cover. lineEdit()
        // is null when the combo box is not editable, which QSignalBlocker accepts.
        const QSignalBlocker editBlocker(combo->lineEdit());
        if ((changes & detail::kChangeItems) != 0) {
            const auto& items = control.items;
            // The callbacks report how many rows are shown and whether a row already shows item i,
            // and overwrite, insert or remove one row. row is a position in the widget, i an index
            // into the core's items.
            detail::syncRows(
                items.size(),
                {[combo] { return combo->count(); },
                 [&](int row, std::size_t i) { return combo->itemText(row) == qs(items[i]); },
                 [&](int row, std::size_t i) { combo->setItemText(row, qs(items[i])); },
                 [&](int row, std::size_t i) { combo->insertItem(row, qs(items[i])); },
                 [combo](int row) { combo->removeItem(row); }});
        }
        // Runs after the items because inserting and removing rows can move Qt's current index.
        // The edit text comes last because setCurrentIndex replaces it: with selection -1 and the
        // text "abc", the field is emptied first and then gets "abc" back.
        if ((changes & (detail::kChangeItems | detail::kChangeSelection | detail::kChangeText)) !=
            0) {
            combo->setCurrentIndex(control.selection);
            if (combo->isEditable() && combo->currentText() != qs(control.text)) {
                combo->setEditText(qs(control.text));
            }
        }
    } else if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        if ((changes & detail::kChangeRange) != 0) {
            // The limits may come in either order: lower 100 and upper 0 give 0 to 100. The range
            // is set before the value because a progress bar ignores a value outside its current
            // range.
            bar->setRange(std::min(control.lower, control.upper),
                          std::max(control.lower, control.upper));
            bar->setValue(control.pos);
        }
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        if ((changes & detail::kChangeRange) != 0) {
            // Range before value here too, since a slider clamps a new value to the range it has
            // at that moment.
            slider->setRange(std::min(control.lower, control.upper),
                             std::max(control.lower, control.upper));
            slider->setValue(control.pos);
        }
    } else if (auto* tree = dynamic_cast<ReportList*>(widget)) {
        // A copy of the cell texts shown, with one entry per row of the tree in the same order.
        // Each callback below that changes the tree must change this list alike, or the comparison
        // would index the wrong row.
        auto& shown = tree->shownRows;
        if ((changes & detail::kChangeColumns) != 0) {
            QStringList headings;
            for (const auto& column : control.columns) headings << qs(column.heading);
            // The tree keeps at least one column even when the control has none. The count is set
            // before the widths because a header section must exist to be resized.
            tree->setColumnCount(std::max<int>(1, static_cast<int>(control.columns.size())));
            tree->setHeaderLabels(headings);
            for (std::size_t i = 0; i < control.columns.size(); ++i) {
                tree->header()->resizeSection(static_cast<int>(i), control.columns[i].width);
            }
            // Rows shown with other columns are shown again.
            tree->clear();
            shown.clear();
        }
        if ((changes & detail::kChangeRows) != 0) {
            const auto& rows = control.rows;
            const auto show = [tree](QTreeWidgetItem& item, const std::vector<std::string>& cells) {
                // Goes over the columns, not the cells, so that an overwritten row loses its old
                // text: with 3 columns and 2 cells, the last column becomes empty. Cells beyond
                // the last column are not shown.
                for (int column = 0; column < tree->columnCount(); ++column) {
                    const auto cell = static_cast<std::size_t>(column);
                    item.setText(column, cell < cells.size() ? qs(cells[cell]) : QString());
                }
            };
            const auto at = [](int row) { return static_cast<std::size_t>(row); };
            detail::syncRows(rows.size(),
                             {[tree] { return tree->topLevelItemCount(); },
                              [&](int row, std::size_t i) { return shown[at(row)] == rows[i]; },
                              [&](int row, std::size_t i) {
                                  show(*tree->topLevelItem(row), rows[i]);
                                  shown[at(row)] = rows[i];
                              },
                              [&](int row, std::size_t i) {
                                  auto* item = new QTreeWidgetItem;
                                  show(*item, rows[i]);
                                  tree->insertTopLevelItem(row, item);
                                  shown.insert(shown.begin() + row, rows[i]);
                              },
                              [&](int row) {
                                  // takeTopLevelItem hands ownership back to the caller, so the
                                  // item must be deleted here. The list box's takeItem below works
                                  // the same way.
                                  delete tree->takeTopLevelItem(row);
                                  shown.erase(shown.begin() + row);
                              }});
        }
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if ((changes & detail::kChangeItems) != 0) {
            const auto& items = control.items;
            detail::syncRows(
                items.size(),
                {[list] { return list->count(); },
                 [&](int row, std::size_t i) { return list->item(row)->text() == qs(items[i]); },
                 [&](int row, std::size_t i) { list->item(row)->setText(qs(items[i])); },
                 [&](int row, std::size_t i) { list->insertItem(row, qs(items[i])); },
                 [list](int row) { delete list->takeItem(row); }});
        }
        // Follows the items because inserting and removing rows can shift Qt's current row. An
        // unchanged row is not set again, as setting it may scroll the list.
        if ((changes & (detail::kChangeItems | detail::kChangeSelection)) != 0 &&
            list->currentRow() != control.selection) {
            list->setCurrentRow(control.selection);
        }
        // Comes after the selection, which may itself scroll the list. An index without a line, as
        // in an empty list, gives a null item and no scrolling.
        if ((changes & detail::kChangeTopIndex) != 0) {
            if (QListWidgetItem* top = list->item(control.topIndex)) {
                list->scrollToItem(top, QAbstractItemView::PositionAtTop);
            }
        }
    } else if (auto* ip = dynamic_cast<IpAddressWidget*>(widget)) {
        if ((changes & detail::kChangeAddress) != 0) ip->setFields(control.address);
    } else if (auto* tabs = dynamic_cast<TabHost*>(widget)) {
        if ((changes & (detail::kChangeItems | detail::kChangeGeometry)) != 0) {
            // Removing and adding tabs changes the bar's current tab, which would otherwise reach
            // the core as a user selection.
            const QSignalBlocker barBlocker(tabs->bar());
            while (tabs->bar()->count() > 0) tabs->bar()->removeTab(0);
            for (const detail::WindowText& item : control.items) tabs->bar()->addTab(qs(item));
            const Rect first = core_.tabItemRect(control, 0);
            tabs->layoutTabs(first.width() > 0 ? first : Rect{2, 2, 2, 2});
            tabs->update();
        }
        if ((changes & (detail::kChangeItems | detail::kChangeSelection)) != 0) {
            const QSignalBlocker barBlocker(tabs->bar());
            tabs->bar()->setCurrentIndex(control.selection);
        }
    }
    // Painted once however often it changes in this turn; before the UI thread blocks, the
    // backend paints it at once (paint_requests.h), as RedrawNow does.
    if (widget->isVisible() && changes != 0) {
        requestPaint(*widget);
        // The request just made puts this widget among those painted now.
        if ((changes & detail::kChangeRepaint) != 0) paintRequestedNow();
    }
}

void DialogView::windowChanged(int changes) {
    if ((changes & detail::kWindowCaption) != 0) window_->setWindowTitle(qs(core_.caption()));
    if ((changes & detail::kWindowGeometry) != 0) {
        if (core_.childPage()) {
            window_->setGeometry(toQRect(core_.windowRect()));
        } else {
            topLevel_->setClientSize(
                QSize(core_.windowRect().width(), core_.windowRect().height()));
        }
    }
    if ((changes & detail::kWindowIcon) != 0) {
        window_->setWindowIcon(toWindowIcon(core_.icon(true), core_.icon(false)));
    }
    // Handled after caption, size and icon, so that a window shown by the same call appears with
    // them. What addMenuBarForEntries does is likewise done before the window shows.
    if ((changes & detail::kWindowVisible) != 0) {
        if (topLevel_ != nullptr && core_.visible()) topLevel_->addMenuBarForEntries();
        window_->setVisible(core_.visible());
    }
    // Comparing with the window's real state avoids minimising or restoring it again when it is
    // already as the core says. Child pages have no minimised state of their own.
    if ((changes & detail::kWindowIconic) != 0 && !core_.childPage() &&
        core_.iconic() != window_->isMinimized()) {
        if (core_.iconic()) {
            window_->showMinimized();
        } else {
            window_->showNormal();
        }
    }
    // Pending control paints go first, then the window. repaint() draws at once instead of waiting
    // for the event loop, so the result shows even while a handler holds the UI thread.
    if ((changes & detail::kWindowRepaint) != 0 && window_->isVisible()) {
        paintRequestedNow();
        window_->repaint();
    }
}

}  // namespace qhn::ui::qt
