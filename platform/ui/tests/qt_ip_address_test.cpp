// The Qt IP address control typed key by key, as a person types into it: the fields it shows and
// what the dialog reads back afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <string>
#include <vector>

#include "dialog_core.h"
#include "qt/widgets_backend.h"
#include "test_dialog.h"
#include "ui_testing/when_shown.h"

namespace qhn::ui {
namespace {

using testing::TestDialog;

constexpr int kServerIp = 1044;
constexpr int kPort = 1045;

// The port's edit box follows the address in the template, which makes it the next stop of the Tab
// key.
const DialogTemplate kServer{102,
                             "Server",
                             200,
                             50,
                             "MS Shell Dlg",
                             8,
                             DialogStyle::Caption | DialogStyle::SystemMenu,
                             {
                                 {-1, ControlKind::Static, "Server IP :", 7, 9, 40, 8},
                                 {kServerIp, ControlKind::IpAddress, "", 59, 7, 100, 15},
                                 {kPort, ControlKind::Edit, "", 59, 27, 64, 14},
                             }};

// "192.168..7" as fields: an empty part is a blank field.
IpAddressControl::Fields fieldsOf(const std::string& dotted) {
    IpAddressControl::Fields fields;
    std::size_t start = 0;
    for (auto& field : fields) {
        // Without a further dot, find gives npos, which is cut down to the text's length so that
        // the last part ends there. For "192.168..7" the parts start at 0, 4, 8 and 9 and end at
        // 3, 7, 8 and 10; the third is empty, so its field stays blank.
        const std::size_t dot = std::min(dotted.find('.', start), dotted.size());
        if (dot > start)
            field = static_cast<std::uint8_t>(std::stoi(dotted.substr(start, dot - start)));
        start = dot + 1;
    }
    return fields;
}

// The reverse of fieldsOf: a blank field leaves its place between the dots empty, so 255, 7 and
// two blanks give "255.7..". This keeps a blank field apart from a 0.
std::string dotted(const IpAddressControl::Fields& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += '.';
        if (fields[i]) text += std::to_string(*fields[i]);
    }
    return text;
}

// What GetAddress gives: the count of fields that are not blank, and the four bytes.
std::string readBack(IpAddressControl& ip) {
    std::uint8_t a = 0, b = 0, c = 0, d = 0;
    const int filled = ip.GetAddress(a, b, c, d);
    return std::to_string(filled) + ": " + std::to_string(a) + "." + std::to_string(b) + "." +
           std::to_string(c) + "." + std::to_string(d);
}

// What GetAddress should give for fields: blank ones read 0.
std::string expectedReadBack(const IpAddressControl::Fields& fields) {
    const auto filled = std::count_if(fields.begin(), fields.end(),
                                      [](const auto& field) { return field.has_value(); });
    std::string text = std::to_string(filled) + ": ";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += '.';
        text += std::to_string(fields[i].value_or(0));
    }
    return text;
}

class QtIpAddress : public ::testing::Test {
  protected:
    QWidget* window() const { return qt::WidgetsBackend::windowOf(*dialog.core()); }

    // The four fields from left to right.
    std::vector<QLineEdit*> fieldEdits() const {
        QWidget* control = qt::WidgetsBackend::controlWidgetOf(*dialog.core(), kServerIp);
        QList<QLineEdit*> edits = control->findChildren<QLineEdit*>();
        // findChildren follows the object tree, which need not match the order on the screen, so
        // the fields are sorted by their position.
        std::sort(edits.begin(), edits.end(),
                  [](QLineEdit* a, QLineEdit* b) { return a->x() < b->x(); });
        return {edits.begin(), edits.end()};
    }

    // The texts of the fields as the window shows them, joined by dots.
    std::string shown() const {
        QStringList texts;
        for (QLineEdit* edit : fieldEdits()) texts << edit->text();
        return texts.join('.').toStdString();
    }

    // Sets the address and puts the caret into one field, its text selected or the caret at its
    // end, as a click or a Tab leaves it.
    void startIn(const std::string& address, int field, bool selected) {
        // The address is set before the caret is placed, so that the selection covers the new
        // text. The field index runs from 0 to 3; at() throws on anything else.
        ip.SetFields(fieldsOf(address));
        QLineEdit* edit = fieldEdits().at(static_cast<std::size_t>(field));
        edit->setFocus(Qt::MouseFocusReason);
        if (selected) {
            edit->selectAll();
        } else {
            // Passing false moves the caret without marking, which also clears a selection left
            // from before.
            edit->end(false);
        }
    }

    // Presses the keys one by one into the control that has the focus at each press: a
    // character is typed, '\b' is Backspace, '<' and '>' are the Left and Right arrows, '\t'
    // is Tab.
    void press(const std::string& keys) {
        for (char key : keys) {
            // The focus is looked up again for each key, because the key before may have moved it
            // to another field.
            QWidget* focused = window()->focusWidget();
            switch (key) {
                case '\b':
                    QTest::keyClick(focused, Qt::Key_Backspace);
                    break;
                case '<':
                    QTest::keyClick(focused, Qt::Key_Left);
                    break;
                case '>':
                    QTest::keyClick(focused, Qt::Key_Right);
                    break;
                case '\t':
                    QTest::keyClick(focused, Qt::Key_Tab);
                    break;
                default:
                    QTest::keyClick(focused, key);
                    break;
            }
        }
    }

    // Runs check in the shown, active window.
    void whileShown(const std::function<void()>& check) {
        // This only registers the check; it runs once DoModal below has shown the window, which is
        // why check can be held by reference.
        qt::whenShown(dialog, [&] {
            window()->activateWindow();
            // Keyboard focus depends on the window being active, so no keys are sent before that.
            // A failure leaves this lambda without running the check.
            ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
            check();
        });
        dialog.DoModal();
    }

    // The order counts: the backend is there before the dialog is built, and the address control
    // refers to the dialog.
    qt::WidgetsBackend backend;
    TestDialog dialog{kServer};
    IpAddressControl ip{dialog, kServerIp};
};

TEST_F(QtIpAddress, TypedKeysFillTheFieldsAsTheWindowsControlTakesThem) {
    // Each case starts from an address with the caret in one field and gives the address expected
    // after the keys. In "2561.2", 256 turns into a selected 255, the 1 replaces it, the dot moves
    // on and the 2 lands in the second field. In ">5<<6", Right crosses to the start of the 2, the
    // 5 makes it 52, the first Left goes back to that start, the second crosses to the end of the
    // 1, and the 6 makes it 16.
    const struct {
        const char* what;
        const char* start;
        int field;
        bool selected;
        const char* keys;
        const char* expected;
    } cases[] = {
        {"the first field cleared, then an address typed", "192.168.1.100", 0, true, "\b10.1.2.3",
         "10.1.2.3"},
        {"a third digit moves on to the next field", "...", 0, true, "1921681.100",
         "192.168.1.100"},
        {"a space moves on as a dot does", "...", 0, true, "10 0 0 1", "10.0.0.1"},
        {"a dot in an empty field stays there", "...", 0, true, ".5", "5..."},
        {"a dot in the last field is no part of it", "1.2.3.", 3, true, "4.5", "1.2.3.45"},
        {"a number above 255 becomes 255, and a dot moves on", "...", 0, true, "300.7", "255.7.."},
        {"the 255 a number above it became is typed over", "...", 0, true, "2561.2", "1.2.."},
        {"only digits are taken", "...", 0, true, "1a2-3+4", "123.4.."},
        {"a digit beyond a full field is refused and moves nothing", "192.168.1.100", 0, false,
         "5.7", "192.7.1.100"},
        {"Backspace in an empty field goes back to the end of the field before", "...", 0, true,
         "10.\b\b2", "12..."},
        {"Backspace at a field's start crosses, then deletes there", "1.2.3.4", 3, true, "\b\b\b9",
         "1.2.9."},
        {"the arrows cross at a field's edges only", "1.2.3.4", 0, false, ">5<<6", "16.52.3.4"},
        {"Right at the end of the last field stays there", "1.2.3.4", 3, false, ">5", "1.2.3.45"},
    };
    whileShown([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            startIn(c.start, c.field, c.selected);
            press(c.keys);
            // A case that goes above 255 leaves its warning on the screen, which is taken away
            // before the next one starts.
            QToolTip::hideText();
            const IpAddressControl::Fields expected = fieldsOf(c.expected);
            // The result is compared three ways: the texts on the screen, the fields with their
            // blanks, and the count with the bytes, where blanks read 0.
            EXPECT_EQ(shown(), c.expected);
            EXPECT_EQ(dotted(ip.GetFields()), c.expected);
            EXPECT_EQ(readBack(ip), expectedReadBack(expected));
        }
    });
}

TEST_F(QtIpAddress, ANumberAbove255BecomesSelected255WithAWarning) {
    whileShown([&] {
        startIn("...", 0, true);
        press("300");
        // The replaced number is selected, so the next digit starts the field afresh instead of
        // meeting a full one.
        EXPECT_EQ(fieldEdits()[0]->selectedText(), "255");
        EXPECT_EQ(window()->focusWidget(), fieldEdits()[0]) << "the field stays to be typed over";
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(),
                  "300 is not a valid entry. Please specify a value between 0 and 255 for this "
                  "field.");
        QToolTip::hideText();
        EXPECT_EQ(dotted(ip.GetFields()), "255...");
    });
}

TEST_F(QtIpAddress, TheControlIsOneStopOfTheTabKey) {
    whileShown([&] {
        // Tab must leave the control from whichever field has the caret, even the first; moving
        // between fields is left to dots, spaces, arrows and full fields.
        for (int field = 0; field < 4; ++field) {
            SCOPED_TRACE(field);
            startIn("1.2.3.4", field, true);
            press("\t");
            EXPECT_EQ(window()->focusWidget(),
                      qt::WidgetsBackend::controlWidgetOf(*dialog.core(), kPort));
        }
    });
}

TEST_F(QtIpAddress, AWholeAddressPastedIntoAFieldFillsEveryField) {
    // A whole address fills the four fields from the first one on, whichever field it is pasted
    // into, and white space around it is ignored. Digits that fit go into the field with the
    // caret, so "12" in the second gives 192.12.1.100. The other texts leave the address as it
    // was.
    const struct {
        const char* clipboard;
        int field;
        const char* expected;
    } cases[] = {
        {"10.1.2.3", 0, "10.1.2.3"},        {"10.1.2.3", 2, "10.1.2.3"},
        {" 10.1.2.3\n", 3, "10.1.2.3"},     {"12", 1, "192.12.1.100"},  // digits go into the field
        {"1234", 1, "192.168.1.100"},                                   // more than a field holds
        {"10.1.2", 0, "192.168.1.100"},                                 // not a whole address
        {"10.1.2.300", 0, "192.168.1.100"}, {"abc", 0, "192.168.1.100"},
    };
    whileShown([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.clipboard);
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
            // The field's text is selected, so pasted digits replace it rather than join it.
            startIn("192.168.1.100", c.field, true);
            QTest::keyClick(window()->focusWidget(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(shown(), c.expected);
            EXPECT_EQ(dotted(ip.GetFields()), c.expected);
        }
        // Typing goes on in the last field, after the pasted address.
        QGuiApplication::clipboard()->setText("10.1.2.3");
        startIn("...", 0, true);
        QTest::keyClick(window()->focusWidget(), Qt::Key_V, Qt::ControlModifier);
        // Backspace takes the 3 from the last field and the 7 follows. Had the caret stayed in the
        // first field, its 10 would have become 17.
        press("\b7");
        EXPECT_EQ(dotted(ip.GetFields()), "10.1.2.7");
    });
}

TEST_F(QtIpAddress, ThePasteOfAFieldsContextMenuTakesAWholeAddressToo) {
    whileShown([&] {
        QGuiApplication::clipboard()->setText("10.1.2.3");
        startIn("...", 1, true);
        QLineEdit* field = fieldEdits()[1];
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, field->rect().center(),
                                     field->mapToGlobal(field->rect().center()));
        // The event is handled before sendEvent returns, and the menu it opens does not block, so
        // the next line can find it as the active popup.
        QApplication::sendEvent(field, &rightClick);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_P);  // "&Paste"
        // The paste began in the second field, yet the address starts in the first, as it does
        // with Ctrl+V.
        EXPECT_EQ(dotted(ip.GetFields()), "10.1.2.3");
    });
}

}  // namespace
}  // namespace qhn::ui
