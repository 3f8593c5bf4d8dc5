#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "backend.h"
#include "test_dialog.h"
#include "ui_testing/code_page_of_run.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::ui {
namespace {

using testing::codePageOfRun;
using testing::kUtf8CodePage;
using testing::TestDialog;

// Members are built in the order they are declared: the session comes before the dialog, and both
// before the driver that refers to them. Destruction runs the other way, so the session goes last.
class ControlTest : public ::testing::Test {
  protected:
    ControlTest() : driver(session, dialog) {
        // Controls 1001, 1005, 1007 and 1011 are not in this list, so a notification from one of
        // them would go unrecorded.
        for (int id : {1000, 1002, 1003, 1004, 1006, 1008, 1009, 1010}) {
            for (Notification what : {Notification::Clicked, Notification::SelectionChanged,
                                      Notification::Scrolled, Notification::TextChanged}) {
                dialog.MapNotify(id, what, [this, id, what] {
                    notifications.push_back({id, what});
                });
            }
        }
        // Opened after the handlers are mapped, so a notification sent during opening would be
        // recorded and break the tests that expect an empty list.
        driver.open();
    }

    // Reads the items from the driver's view of the control, which checks the handle's inserts
    // without relying on the handle's own getters.
    std::vector<std::string> comboItems() const { return driver.control(1004).items; }

    headless::Session session;
    TestDialog dialog{testing::allKindsTemplate()};
    headless::DialogDriver driver;
    std::vector<std::pair<int, Notification>> notifications;
    ComboBox combo{dialog, 1004};
    ListBox listBox{dialog, 1008};
};

TEST_F(ControlTest, ComboItemsKeepTheirInsertPositions) {
    // The list grows as b; a b; a b d, where -1 appends; a b c d, where c pushes d from 2 to 3.
    // Index 9 lies past the end, so x is refused with -1 and not appended.
    const struct {
        int index;
        const char* text;
        int returned;
    } steps[] = {{0, "b", 0}, {0, "a", 0}, {-1, "d", 2}, {2, "c", 2}, {9, "x", -1}};
    for (const auto& step : steps) {
        EXPECT_EQ(combo.InsertString(step.index, step.text), step.returned) << step.text;
    }
    EXPECT_EQ(comboItems(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(combo.GetCount(), 4);
    EXPECT_EQ(combo.GetLBText(2), "c");
    EXPECT_EQ(combo.GetLBText(4), "");
}

TEST_F(ControlTest, ListBoxKeepsAHundredLinesByDeletingTheFirst) {
    for (int i = 0; i < 105; ++i) {
        while (listBox.GetCount() >= 100) listBox.DeleteString(0);
        const int end = listBox.GetCount();
        EXPECT_EQ(listBox.InsertString(end, "line " + std::to_string(i)), end);
        listBox.SetTopIndex(listBox.GetCount() - 1);
    }
    EXPECT_EQ(listBox.GetCount(), 100);
    EXPECT_EQ(listBox.GetText(0), "line 5");
    EXPECT_EQ(listBox.GetText(99), "line 104");
    // The last line itself can be the top index; it is not held back to keep a full page in view.
    EXPECT_EQ(listBox.GetTopIndex(), 99);
    // Index 100 would still append to the 100 lines, while 101 would leave a gap and is refused.
    EXPECT_EQ(listBox.InsertString(101, "past the end"), -1);
    EXPECT_EQ(listBox.DeleteString(100), -1);
    // DeleteString returns the number of lines left, here 100 - 1.
    EXPECT_EQ(listBox.DeleteString(0), 99);
}

TEST_F(ControlTest, ListBoxAppendsManyLinesAndDropsTheOldestInOneChange) {
    for (int i = 0; i < 4; ++i) listBox.AddString("old " + std::to_string(i));
    listBox.SetTopIndex(2);
    // The return value is the index of the last line, or -1 for an empty list. In the first case 4
    // + 2 lines cut to 5 drop "old 0", and the top moves from 2 to 1 to stay on "old 2". In the
    // third, 5 + 7 lines cut to 3 drop 9, among them the top line, so the top becomes 0.
    const struct {
        std::vector<std::string> lines;
        int keep;
        int returned;
        std::vector<std::string> first;  // the first lines afterwards
        int count;
        int top;
    } cases[] = {
        {{"a", "b"}, 5, 4, {"old 1", "old 2"}, 5, 1},
        {{}, 5, 4, {"old 1"}, 5, 1},
        {{"c", "d", "e", "f", "g", "h", "i"}, 3, 2, {"g", "h", "i"}, 3, 0},
        {{}, 0, -1, {}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listBox.AppendStrings(c.lines, c.keep), c.returned);
        EXPECT_EQ(listBox.GetCount(), c.count);
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(listBox.GetText(static_cast<int>(i)), c.first[i]);
        }
        EXPECT_EQ(listBox.GetTopIndex(), c.top) << "the first line shown stays with its line";
    }
}

TEST_F(ControlTest, ABufferOfGetWindowTextTakesWhatFitsBetweenCharacters) {
    if (codePageOfRun() != kUtf8CodePage) GTEST_SKIP() << "every byte is a character here";
    Control edit(dialog, 1000);
    edit.SetWindowText("12345678\xC3\xA9");
    char buffer[10];
    EXPECT_EQ(edit.GetWindowText(buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "12345678");
}

TEST_F(ControlTest, IpAddressFieldsMayBeBlankAndReadAsZero) {
    IpAddressControl ip(dialog, 1009);
    EXPECT_TRUE(ip.IsBlank());
    // A blank field reads as 0 and is left out of the count, so GetFields is what tells a blank
    // from a zero that was entered.
    const struct {
        IpAddressControl::Fields fields;
        int filled;
        std::uint8_t read[4];
    } cases[] = {
        {{10, 0, 0, 1}, 4, {10, 0, 0, 1}},
        {{192, std::nullopt, 7, std::nullopt}, 2, {192, 0, 7, 0}},
        {{}, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(driver.setAddress(1009, c.fields));
        // Started at 99 so that a field GetAddress fails to write shows up in the comparison.
        std::uint8_t a = 99, b = 99, cc = 99, d = 99;
        EXPECT_EQ(ip.GetAddress(a, b, cc, d), c.filled);
        EXPECT_EQ((std::vector<int>{a, b, cc, d}),
                  (std::vector<int>{c.read[0], c.read[1], c.read[2], c.read[3]}));
        EXPECT_EQ(ip.GetFields(), c.fields);
    }
    ip.SetAddress(1, 2, 3, 4);
    EXPECT_EQ(ip.GetFields(), (IpAddressControl::Fields{1, 2, 3, 4}));
    ip.ClearAddress();
    EXPECT_TRUE(ip.IsBlank());
}

TEST_F(ControlTest, TextReadsStopAtTheLimitIncludingTheTerminator) {
    Control edit = dialog.GetDlgItem(1000);
    const struct {
        const char* text;
        int capacity;
        const char* read;
        int count;
    } cases[] = {
        {"12345678901", 11, "1234567890", 10},
        {"0xFF", 8, "0xFF", 4},
        {"abcdefghij", 8, "abcdefg", 7},
        {"abc", 1, "", 0},
    };
    for (const auto& c : cases) {
        edit.SetWindowText(c.text);
        char buffer[16];
        std::fill(std::begin(buffer), std::end(buffer), 'Z');
        EXPECT_EQ(edit.GetWindowText(buffer, c.capacity), c.count) << c.text;
        EXPECT_STREQ(buffer, c.read);
    }
    edit.SetWindowText(u"35\u00B0C");
    EXPECT_EQ(edit.GetWindowText(), codePageOfRun() == kUtf8CodePage ? "35\xC2\xB0"
                                                                       "C"
                                                                     : "35\xB0"
                                                                       "C");
    EXPECT_EQ(edit.GetWindowTextW(), u"35\u00B0C");
    char16_t wide[4];
    EXPECT_EQ(edit.GetWindowTextW(wide, 4), 3);
    EXPECT_EQ(std::u16string(wide), u"35\u00B0");
}

TEST_F(ControlTest, BarsClampTheirPosition) {
    ProgressBar progress(dialog, 1005);
    TrackBar track(dialog, 1006);
    progress.SetRange(0, 100);
    // SetPos returns the position before the call, 0, although the new one is clamped from 150 to
    // 100.
    EXPECT_EQ(progress.SetPos(150), 0);
    EXPECT_EQ(progress.GetPos(), 100);
    track.SetRange(0, 10);
    track.SetPos(12);
    EXPECT_EQ(track.GetPos(), 10);
    EXPECT_TRUE(driver.scroll(1006, 3));
    EXPECT_EQ(track.GetPos(), 3);
    // Moving the track bar with SetPos has recorded nothing; the one entry comes from the driver's
    // scroll.
    EXPECT_EQ(notifications,
              (std::vector<std::pair<int, Notification>>{{1006, Notification::Scrolled}}));
}

TEST_F(ControlTest, ListViewRowsHoldOneTextPerColumn) {
    ListView list(dialog, 1007);
    const struct {
        const char* heading;
        int width;
    } columns[] = {{"Num", 40}, {"Name", 110}, {"Value", 40}};
    for (const auto& column : columns) {
        // The column count grows with each insert, so passing it as the index appends.
        list.InsertColumn(list.GetColumnCount(), column.heading, column.width);
    }
    EXPECT_EQ(list.InsertItem(0, "1"), 0);
    // Unlike the combo box and the list box, a list view accepts a row index past the end and
    // appends: 5 becomes 1.
    EXPECT_EQ(list.InsertItem(5, "2"), 1);
    EXPECT_TRUE(list.SetItemText(1, 2, "0A "));
    EXPECT_FALSE(list.SetItemText(2, 0, "no such row"));
    EXPECT_FALSE(list.SetItemText(0, 3, "no such column"));
    EXPECT_EQ(driver.control(1007).rows,
              (std::vector<std::vector<std::string>>{{"1", "", ""}, {"2", "", "0A "}}));
    EXPECT_EQ(list.GetColumnWidth(1), 110);
    EXPECT_TRUE(list.DeleteItem(0));
    // Row 1 has moved up to 0 with its texts, including the trailing blank.
    EXPECT_EQ(list.GetItemText(0, 2), "0A ");
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ControlTest, TabItemsLieSideBySideAndTakeTheSetHeight) {
    TabControl tab(dialog, 1010);
    tab.InsertItem(0, "Config 1");
    tab.InsertItem(1, "G-Sensor");
    const Rect first = tab.GetItemRect(0);
    const Rect second = tab.GetItemRect(1);
    EXPECT_EQ(second.left, first.right);
    EXPECT_EQ(second.top, first.top);
    EXPECT_GT(first.width(), 0);
    // The new size holds for the whole control, not for one tab: item 1 is as tall as requested
    // too. The return value is the size before the change.
    const Size previous = tab.SetItemSize({first.width(), first.height() + 20});
    EXPECT_EQ(previous, (Size{first.width(), first.height()}));
    EXPECT_EQ(tab.GetItemRect(1).height(), first.height() + 20);
    EXPECT_EQ(tab.GetClientRect(), (Rect{0, 0, driver.control(1010).pixels.width(),
                                         driver.control(1010).pixels.height()}));
}

TEST_F(ControlTest, ControlsStandAtTheirTemplateRectanglesInPixels) {
    // Headless base units are 6 x 13: x * 6 / 4, y * 13 / 8, rounded.
    EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowRect(), (Rect{68, 11, 218, 34}));
    // 14 * 13 / 8 = 22.75, rounded to 23.
    EXPECT_EQ(dialog.GetDlgItem(1004).GetWindowRect().height(), 23) << "closed combo: 14 units";
    // 300 x 200 dialog units give 300 * 6 / 4 = 450 and 200 * 13 / 8 = 325 pixels.
    EXPECT_EQ(dialog.GetWindowRect(), (Rect{0, 0, 450, 325}));
}

TEST_F(ControlTest, StateSurvivesHidingAndColoursAreKept) {
    Control edit = dialog.GetDlgItem(1001);
    edit.SetWindowText("Low battery");
    edit.SetTextColor({255, 0, 0});
    edit.ShowWindow(false);
    EXPECT_FALSE(edit.IsWindowVisible());
    EXPECT_EQ(edit.GetWindowText(), "Low battery");
    EXPECT_EQ(driver.control(1001).textColor, (Rgb{255, 0, 0}));
}

TEST_F(ControlTest, HandlesDoNothingWithoutAWindow) {
    // Escape destroys the window while the handle objects live on; from then on their reads give
    // empty values and their changes are lost.
    driver.pressEscape();
    EXPECT_FALSE(dialog.IsWindow());
    combo.AddString("late");
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_FALSE(combo.Exists());
    EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowText(), "");
}

TEST(HandleKindDeathTest, ATypedHandleOnAControlOfAnotherKindStopsTheProgram) {
    // The threadsafe style runs the test program anew for the child process instead of going on
    // from a plain fork, which matters as one case starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* use;
        std::function<void(CDialog&)> act;
        const char* message;
    } cases[] = {
        {"ProgressBar::SetPos on an edit", [](CDialog& d) { ProgressBar(d, 1000).SetPos(5); },
         "the edit control 1000 of dialog 200"},
        {"Button::GetCheck on a combo box", [](CDialog& d) { Button(d, 1004).GetCheck(); },
         "the combo box control 1004"},
        {"Edit::SetWindowText on a push button",
         [](CDialog& d) { d.Item<Edit>(1002).SetWindowText("x"); }, "the push button control 1002"},
        {"ListBox::AddString on a list view", [](CDialog& d) { ListBox(d, 1007).AddString("x"); },
         "the list view control 1007"},
        {"TabControl::GetCurSel from another thread on the group box",
         [](CDialog& d) {
             // The call from the thread is queued, and the wrong kind has to be caught when the UI
             // thread serves it. The wait comes first so that serve() finds the call in the queue.
             std::thread library([&] { TabControl(d, 1011).GetCurSel(); });
             detail::CallQueue& calls = detail::currentBackend()->calls();
             calls.waitForCall(std::chrono::seconds(20));
             calls.serve();
             library.join();
         },
         "the group box control 1011"},
    };
    for (const auto& c : cases) {
        // Session, dialog and driver are built inside the statement, so they exist in the child
        // process that dies and the cases share no state. The message is matched against what the
        // child writes to stderr.
        EXPECT_DEATH(
            {
                headless::Session session;
                TestDialog dialog(testing::allKindsTemplate());
                headless::DialogDriver driver(session, dialog);
                driver.open();
                c.act(dialog);
            },
            c.message)
            << c.use;
    }
}

TEST(HandleKind, AnyKindHandleAndMatchingTypedHandlesWork) {
    headless::Session session;
    TestDialog dialog(testing::allKindsTemplate());
    headless::DialogDriver driver(session, dialog);
    driver.open();
    for (const ControlTemplate& control : dialog.Template().controls) {
        // Controls with a negative id are skipped; the others must be reachable through the
        // untyped handle, whatever their kind.
        if (control.id >= 0) {
            EXPECT_TRUE(dialog.GetDlgItem(control.id).Exists()) << control.id;
        }
    }
    Button(dialog, 1002).SetCheck(0);  // push buttons and check boxes share Button
    Button(dialog, 1003).SetCheck(1);
    EXPECT_EQ(driver.control(1003).checked, 1);
    EXPECT_FALSE(ProgressBar(dialog, 9999).Exists()) << "a missing id is no programming error";
}

}  // namespace
}  // namespace qhn::ui
