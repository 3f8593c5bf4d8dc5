// What every backend shows of the controls' state, read back from its own widgets or windows.
#include <string>
#include <vector>

#include "control_state.h"
#include "harness.h"
#include "test_dialog.h"
#include "text/utf_conversion.h"

namespace qhn::ui::testing {
namespace {

template <typename Harness>
class BackendControls : public BackendTest<Harness> {};
TYPED_TEST_SUITE(BackendControls, Harnesses, TestBackendName);

// Narrow texts are UTF-8; wide ones UTF-16. Either shows as the same characters and reads back
// in both forms, also what the user typed.
TYPED_TEST(BackendControls, TextsShowAndReadBackNarrowAndWide) {
    const struct {
        int id;
        std::string narrow;  // set when not empty, else wide
        std::u16string wide;
        std::string shown;
    } cases[] = {
        {1000, "40\xC2\xB0", u"", "40\xC2\xB0"},
        {1000, "", u"Z\u00FCrich \u00B0", "Z\xC3\xBCrich \xC2\xB0"},
        {1001, "Low battery", u"", "Low battery"},
        {1014, "", u"35\u00B0C",
         "35\xC2\xB0"
         "C"},
        {1002,
         "Pr\xC3\xBC"
         "fen",
         u"",
         "Pr\xC3\xBC"
         "fen"},
        {1003, "", u"\u00C9tat", "\xC3\x89tat"},
        {1011, "Gruppe \xE2\x82\xAC", u"", "Gruppe \xE2\x82\xAC"},
    };
    TestDialog dialog(allKindsTemplate());
    this->backend.runShown(dialog, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.shown);
            Control control(dialog, c.id);
            if (!c.narrow.empty()) {
                control.SetWindowText(c.narrow);
            } else {
                control.SetWindowText(c.wide);
            }
            EXPECT_EQ(this->backend.read(dialog, c.id).text, c.shown);
            EXPECT_EQ(control.GetWindowText(), c.shown);
            EXPECT_EQ(control.GetWindowTextW(), text::utf16Keeping(c.shown));
        }
        EXPECT_TRUE(this->backend.type(dialog, 1000, "Z\xC3\xBCrich \xC2\xB0"));
        EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowText(), "Z\xC3\xBCrich \xC2\xB0");
        EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowTextW(), u"Z\u00FCrich \u00B0");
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
        check.SetCheck(0);
        EXPECT_EQ(this->backend.read(dialog, 1003).checked, 0);

        progress.SetRange(0, 200);
        progress.SetPos(150);
        OnScreen bar = this->backend.read(dialog, 1005);
        EXPECT_EQ(bar.lower, 0);
        EXPECT_EQ(bar.upper, 200);
        EXPECT_EQ(bar.pos, 150);
        EXPECT_EQ(progress.SetPos(250), 150) << "the previous position";
        EXPECT_EQ(progress.GetPos(), 200) << "clamped to the range";
        EXPECT_EQ(this->backend.read(dialog, 1005).pos, 200);

        track.SetRange(0, 10, true);
        track.SetPos(7);
        const OnScreen thumb = this->backend.read(dialog, 1006);
        EXPECT_EQ(thumb.upper, 10);
        EXPECT_EQ(thumb.pos, 7);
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
        combo.AddString(
            "35\xC2\xB0"
            "C");
        combo.SetCurSel(1);
        OnScreen shown = this->backend.read(dialog, 1004);
        EXPECT_EQ(shown.items, (std::vector<std::string>{"COM1",
                                                         "35\xC2\xB0"
                                                         "C"}));
        EXPECT_EQ(shown.selection, 1);
        EXPECT_EQ(shown.text,
                  "35\xC2\xB0"
                  "C");

        combo.InsertString(0, "COM0");
        shown = this->backend.read(dialog, 1004);
        EXPECT_EQ(shown.items.size(), 3u);
        EXPECT_EQ(shown.selection, 2) << "the selected item keeps its selection";

        combo.ResetContent();
        shown = this->backend.read(dialog, 1004);
        EXPECT_EQ(shown.items, std::vector<std::string>{});
        EXPECT_EQ(shown.selection, -1);
        EXPECT_EQ(shown.text, "");
    });
}

TYPED_TEST(BackendControls, ListsShowTheirRowsAsTheyChange) {
    TestDialog dialog(allKindsTemplate());
    this->backend.runShown(dialog, [&] {
        ListView list(dialog, 1007);
        list.InsertColumn(0, "Name", 80);
        list.InsertColumn(1, "Value", 60);
        list.InsertItem(0, "a");
        list.SetItemText(0, 1, "1");
        list.InsertItem(1, "b");
        list.SetItemText(1, 1, "2");
        OnScreen shown = this->backend.read(dialog, 1007);
        EXPECT_EQ(shown.headings, (std::vector<std::string>{"Name", "Value"}));
        EXPECT_EQ(shown.rows, (std::vector<std::vector<std::string>>{{"a", "1"}, {"b", "2"}}));
        list.DeleteItem(0);  // a row removed in the middle of the list
        EXPECT_EQ(this->backend.read(dialog, 1007).rows,
                  (std::vector<std::vector<std::string>>{{"b", "2"}}));
        list.DeleteAllItems();
        EXPECT_EQ(this->backend.read(dialog, 1007).rows, std::vector<std::vector<std::string>>{});

        ListBox lines(dialog, 1008);
        for (const char* line : {"one", "two", "three"}) lines.AddString(line);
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
        dialog.GetDlgItem(1002).EnableWindow(false);
        dialog.GetDlgItem(1013).ShowWindow(false);
        EXPECT_FALSE(this->backend.read(dialog, 1002).enabled);
        EXPECT_TRUE(this->backend.read(dialog, 1002).visible);
        EXPECT_FALSE(this->backend.read(dialog, 1013).visible);
        EXPECT_TRUE(this->backend.read(dialog, 1000).enabled);
        EXPECT_TRUE(this->backend.read(dialog, 1000).visible);
        dialog.GetDlgItem(1002).EnableWindow(true);
        dialog.GetDlgItem(1013).ShowWindow(true);
        EXPECT_TRUE(this->backend.read(dialog, 1002).enabled);
        EXPECT_TRUE(this->backend.read(dialog, 1013).visible);
    });
}

}  // namespace
}  // namespace qhn::ui::testing
