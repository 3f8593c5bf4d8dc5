// What every backend shows of the controls' state, read back from its own widgets or windows.
#include <string>
#include <vector>

#include "control_state.h"
#include "harness.h"
#include "test_dialog.h"
#include "ui_testing/code_page_of_run.h"

namespace qhn::ui::testing {
namespace {

// The tests reach the harness as this->backend: the base class depends on the template parameter,
// so the bare name would not be looked up in it.
template <typename Harness>
class BackendControls : public BackendTest<Harness> {};
TYPED_TEST_SUITE(BackendControls, Harnesses, TestBackendName);

// A wide text shows its characters whatever the system code page, and reads back unit for unit;
// narrow, it reads in the system code page (UTF-8 on Linux; 1252 and 1251 agree on these, and
// lack the last), a character the code page lacks as "?".
TYPED_TEST(BackendControls, WideTextsShowTheirCharactersInAnyCodePage) {
    // The column shown is what the user sees, while utf8 and ansi are what GetWindowText returns.
    // The degree sign U+00B0 is the bytes C2 B0 in UTF-8 and the single byte B0 in 1252. Some
    // literals are split because a hex escape takes in all hex digits that follow: a C right after
    // \xB0 would become part of it.
    const struct {
        int id;
        std::u16string wide;
        std::string shown;  // UTF-8
        std::string utf8;
        std::string ansi;
    } cases[] = {
        {1000, u"40\u00B0", "40\xC2\xB0", "40\xC2\xB0", "40\xB0"},
        {1014, u"35\u00B0C \u00AB\u00B5\u00BB",
         "35\xC2\xB0"
         "C \xC2\xAB\xC2\xB5\xC2\xBB",
         "35\xC2\xB0"
         "C \xC2\xAB\xC2\xB5\xC2\xBB",
         "35\xB0"
         "C \xAB\xB5\xBB"},
        {1003, u"\u00A7 \u8ECA", "\xC2\xA7 \xE8\xBB\x8A", "\xC2\xA7 \xE8\xBB\x8A", "\xA7 ?"},
        {1011, u"Gruppe \u00B1", "Gruppe \xC2\xB1", "Gruppe \xC2\xB1", "Gruppe \xB1"},
    };
    TestDialog dialog(allKindsTemplate());
    // The expectations stand inside the callback because the widgets or windows they read exist
    // only while the dialog is open.
    this->backend.runShown(dialog, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.shown);
            Control control(dialog, c.id);
            control.SetWindowText(c.wide);
            // The backend's own widget is read first and the Control afterwards, so a text that is
            // stored but never drawn is caught, and so is one drawn but stored differently.
            EXPECT_EQ(this->backend.read(dialog, c.id).text, c.shown);
            EXPECT_EQ(control.GetWindowTextW(), c.wide);
            const std::string narrow = control.GetWindowText();
            // On any other code page the narrow form is left unchecked, while the wide and shown
            // texts are still compared.
            if (codePageOfRun() == kUtf8CodePage) {
                EXPECT_EQ(narrow, c.utf8);
            } else if (codePageOfRun() == 1252 || codePageOfRun() == 1251) {
                EXPECT_EQ(narrow, c.ansi);
            }
        }
    });
}

// A narrow text is bytes of the system code page (a device's text): kept byte for byte and shown
// as that code page's characters (Linux: a byte outside UTF-8 as its Latin-1 character). What
// the user types reads back as its characters.
TYPED_TEST(BackendControls, NarrowTextsAreTheCodePagesBytesKeptAsSet) {
    // The same bytes mean different characters. CC is one letter in 1251, U+041C, written D0 9C in
    // UTF-8, but U+00CC in 1252; on its own it is not valid UTF-8, so Linux shows it as U+00CC
    // too. C3 BC is the single character U+00FC in UTF-8 and two characters in either of the other
    // code pages.
    const struct {
        std::string narrow;
        std::string shownUtf8;  // the characters shown, in UTF-8
        std::string shown1252;
        std::string shown1251;
    } cases[] = {
        {"40\xB0", "40\xC2\xB0", "40\xC2\xB0", "40\xC2\xB0"},
        {"\xCC\xE0\xF8\xE8\xED\xE0", "\xC3\x8C\xC3\xA0\xC3\xB8\xC3\xA8\xC3\xAD\xC3\xA0",
         "\xC3\x8C\xC3\xA0\xC3\xB8\xC3\xA8\xC3\xAD\xC3\xA0",
         "\xD0\x9C\xD0\xB0\xD1\x88\xD0\xB8\xD0\xBD\xD0\xB0"},
        {"Pr\xC3\xBC"
         "fen",
         "Pr\xC3\xBC"
         "fen",
         "Pr\xC3\x83\xC2\xBC"
         "fen",
         "Pr\xD0\x93\xD1\x98"
         "fen"},
        {"Low battery", "Low battery", "Low battery", "Low battery"},
    };
    TestDialog dialog(allKindsTemplate());
    this->backend.runShown(dialog, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.narrow);
            for (int id : {1000, 1001, 1002}) {
                Control control(dialog, id);
                control.SetWindowText(c.narrow);
                // Holds on any code page, as the bytes come back without a conversion.
                EXPECT_EQ(control.GetWindowText(), c.narrow) << id;
                const unsigned codePage = codePageOfRun();
                // Stays null on a code page that has no column in the table; then only the bytes
                // read back are tested.
                const std::string* shown = codePage == kUtf8CodePage ? &c.shownUtf8
                                           : codePage == 1252        ? &c.shown1252
                                           : codePage == 1251        ? &c.shown1251
                                                                     : nullptr;
                if (shown != nullptr) {
                    EXPECT_EQ(this->backend.read(dialog, id).text, *shown) << id;
                }
            }
        }
        // The typed text is handed over in UTF-8 and read back in UTF-16, so C3 BC returns as
        // U+00FC. The result of type is checked because otherwise the control would still hold the
        // last text of the loop above.
        EXPECT_TRUE(this->backend.type(dialog, 1000, "Z\xC3\xBCrich \xC2\xB0 \xE8\xBB\x8A"));
        EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowTextW(), u"Z\u00FCrich \u00B0 \u8ECA");
        // Only for 1252: 1251 has no U+00FC, so the narrow text would differ there.
        if (codePageOfRun() == 1252) {
            EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowText(), "Z\xFCrich \xB0 ?");
        }
    });
}

TYPED_TEST(BackendControls, CheckBoxAndBarsShowTheirState) {
    TestDialog dialog(allKindsTemplate());
    this->backend.runShown(dialog, [&] {
        Button check(dialog, 1003);
        ProgressBar progress(dialog, 1005);
        TrackBar track(dialog, 1006);
        check.SetCheck(1);
        EXPECT_EQ(this->backend.read(dialog, 1003).checked, 1);
        // Tested in both directions, since a box that was never updated would pass one of them.
        check.SetCheck(0);
        EXPECT_EQ(this->backend.read(dialog, 1003).checked, 0);

        progress.SetRange(0, 200);
        progress.SetPos(150);
        OnScreen bar = this->backend.read(dialog, 1005);
        EXPECT_EQ(bar.lower, 0);
        EXPECT_EQ(bar.upper, 200);
        EXPECT_EQ(bar.pos, 150);
        // The return value is the position before the call, so it says nothing about clamping: 250
        // is beyond the upper end of 200, and GetPos and the screen have to show 200.
        EXPECT_EQ(progress.SetPos(250), 150) << "the previous position";
        EXPECT_EQ(progress.GetPos(), 200) << "clamped to the range";
        EXPECT_EQ(this->backend.read(dialog, 1005).pos, 200);

        track.SetRange(0, 10, true);
        track.SetPos(7);
        const OnScreen thumb = this->backend.read(dialog, 1006);
        EXPECT_EQ(thumb.upper, 10);
        EXPECT_EQ(thumb.pos, 7);
        // The track bar clamps in the same way, 12 to its upper end of 10.
        track.SetPos(12);
        EXPECT_EQ(track.GetPos(), 10);
        EXPECT_EQ(this->backend.read(dialog, 1006).pos, 10);
    });
}

TYPED_TEST(BackendControls, ComboItemsAndSelectionShowAsSet) {
    TestDialog dialog(allKindsTemplate());
    this->backend.runShown(dialog, [&] {
        ComboBox combo(dialog, 1004);
        combo.AddString("COM1");
        combo.AddString(u"35\u00B0C");  // a wide item reads the same in any code page
        // Indexes count from zero, so this selects the second item.
        combo.SetCurSel(1);
        EXPECT_EQ(combo.GetLBTextW(1), u"35\u00B0C");
        OnScreen shown = this->backend.read(dialog, 1004);
        EXPECT_EQ(shown.items, (std::vector<std::string>{"COM1",
                                                         "35\xC2\xB0"
                                                         "C"}));
        EXPECT_EQ(shown.selection, 1);
        EXPECT_EQ(shown.text,
                  "35\xC2\xB0"
                  "C");

        // The new item goes in front of the selected one, whose index moves from 1 to 2. A backend
        // that kept the bare index would now show COM1 as selected.
        combo.InsertString(0, "COM0");
        // What was read is a snapshot, so it has to be taken again after a change.
        shown = this->backend.read(dialog, 1004);
        EXPECT_EQ(shown.items.size(), 3u);
        EXPECT_EQ(shown.selection, 2) << "the selected item keeps its selection";

        combo.ResetContent();
        shown = this->backend.read(dialog, 1004);
        EXPECT_EQ(shown.items, std::vector<std::string>{});
        // No selection reads as -1, and the text of the item selected before must be gone as well.
        EXPECT_EQ(shown.selection, -1);
        EXPECT_EQ(shown.text, "");
    });
}

TYPED_TEST(BackendControls, ListsShowTheirRowsAsTheyChange) {
    TestDialog dialog(allKindsTemplate());
    this->backend.runShown(dialog, [&] {
        ListView list(dialog, 1007);
        // The columns come before the rows, because SetItemText names a cell by row and column: 0,
        // 1 is the "Value" cell of the first row.
        list.InsertColumn(0, "Name", 80);
        list.InsertColumn(1, "Value", 60);
        list.InsertItem(0, "a");
        list.SetItemText(0, 1, "1");
        list.InsertItem(1, "b");
        list.SetItemText(1, 1, "2");
        OnScreen shown = this->backend.read(dialog, 1007);
        EXPECT_EQ(shown.headings, (std::vector<std::string>{"Name", "Value"}));
        EXPECT_EQ(shown.rows, (std::vector<std::vector<std::string>>{{"a", "1"}, {"b", "2"}}));
        // Both cells of "a" have to go together, and "b" moves up to row 0 with its own value.
        list.DeleteItem(0);  // a row removed in the middle of the list
        EXPECT_EQ(this->backend.read(dialog, 1007).rows,
                  (std::vector<std::vector<std::string>>{{"b", "2"}}));
        list.DeleteAllItems();
        EXPECT_EQ(this->backend.read(dialog, 1007).rows, std::vector<std::vector<std::string>>{});

        ListBox lines(dialog, 1008);
        for (const char* line : {"one", "two", "three"}) lines.AddString(line);
        // The lines behind the removed one move up and keep their order.
        lines.DeleteString(0);
        EXPECT_EQ(this->backend.read(dialog, 1008).items,
                  (std::vector<std::string>{"two", "three"}));

        TabControl tabs(dialog, 1010);
        tabs.InsertItem(0, "First");
        tabs.InsertItem(1, "Second");
        tabs.SetCurSel(1);
        shown = this->backend.read(dialog, 1010);
        EXPECT_EQ(shown.items, (std::vector<std::string>{"First", "Second"}));
        EXPECT_EQ(shown.selection, 1);
    });
}

TYPED_TEST(BackendControls, IpAddressFieldsShowBlankOrSet) {
    TestDialog dialog(allKindsTemplate());
    this->backend.runShown(dialog, [&] {
        IpAddressControl ip(dialog, 1009);
        // A blank field is not a zero: the second field has no value and the third has 0, and the
        // backend must keep them apart. 255 is the largest number a field of an address can hold.
        ip.SetFields({10, std::nullopt, 0, 255});
        EXPECT_EQ(this->backend.read(dialog, 1009).address,
                  (IpAddressControl::Fields{10, std::nullopt, 0, 255}));
        ip.SetAddress(192, 168, 1, 2);
        EXPECT_EQ(this->backend.read(dialog, 1009).address,
                  (IpAddressControl::Fields{192, 168, 1, 2}));
        ip.ClearAddress();
        EXPECT_EQ(this->backend.read(dialog, 1009).address, IpAddressControl::Fields{});
    });
}

TYPED_TEST(BackendControls, DisabledAndHiddenControlsShowSo) {
    TestDialog dialog(allKindsTemplate());
    this->backend.runShown(dialog, [&] {
        // The two states are set on different controls, so each can be seen without the other: a
        // disabled control must stay visible.
        dialog.GetDlgItem(1002).EnableWindow(false);
        dialog.GetDlgItem(1013).ShowWindow(false);
        EXPECT_FALSE(this->backend.read(dialog, 1002).enabled);
        EXPECT_TRUE(this->backend.read(dialog, 1002).visible);
        EXPECT_FALSE(this->backend.read(dialog, 1013).visible);
        // A control that was left alone, to catch a change that reached the whole dialog.
        EXPECT_TRUE(this->backend.read(dialog, 1000).enabled);
        EXPECT_TRUE(this->backend.read(dialog, 1000).visible);
        // Both are switched back, since a backend might apply a state when it is set and miss its
        // removal.
        dialog.GetDlgItem(1002).EnableWindow(true);
        dialog.GetDlgItem(1013).ShowWindow(true);
        EXPECT_TRUE(this->backend.read(dialog, 1002).enabled);
        EXPECT_TRUE(this->backend.read(dialog, 1013).visible);
    });
}

}  // namespace
}  // namespace qhn::ui::testing
