// The user's input on every backend: it reaches the dialog's handlers, and only through controls
// the user can use.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "test_dialog.h"

namespace qhn::ui::testing {
namespace {

using Heard = std::vector<std::pair<int, Notification>>;

constexpr Notification kClicked = Notification::Clicked;
constexpr Notification kPicked = Notification::SelectionChanged;
constexpr Notification kScrolled = Notification::Scrolled;
constexpr Notification kTyped = Notification::TextChanged;

// Records in heard every notification of the controls the user can act on, and fills the lists.
void prepare(TestDialog& dialog, Heard& heard) {
    for (int id : {1000, 1002, 1003, 1004, 1006, 1008, 1009, 1010}) {
        for (Notification what : {kClicked, kPicked, kScrolled, kTyped}) {
            dialog.MapNotify(id, what, [&heard, id, what] { heard.push_back({id, what}); });
        }
    }
    dialog.onInit = [&dialog] {
        for (const char* item : {"COM1", "COM2"}) ComboBox(dialog, 1004).AddString(item);
        for (const char* line : {"one", "two"}) ListBox(dialog, 1008).AddString(line);
        TabControl tabs(dialog, 1010);
        for (const char* tab : {"First", "Second"}) tabs.InsertItem(tabs.GetItemCount(), tab);
    };
}

template <typename Harness>
class BackendInput : public BackendTest<Harness> {};
TYPED_TEST_SUITE(BackendInput, Harnesses, TestBackendName);

TYPED_TEST(BackendInput, UserInputReachesTheHandlers) {
    TestDialog dialog(allKindsTemplate());
    Heard heard;
    prepare(dialog, heard);
    auto& user = this->backend;
    this->backend.runShown(dialog, [&] {
        EXPECT_TRUE(user.click(dialog, 1002));
        EXPECT_EQ(heard, (Heard{{1002, kClicked}}));

        EXPECT_TRUE(user.click(dialog, 1003));
        EXPECT_EQ(dialog.Item<Button>(1003).GetCheck(), 1);
        EXPECT_EQ(user.read(dialog, 1003).checked, 1);

        EXPECT_TRUE(user.type(dialog, 1000, "hi"));
        EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowText(), "hi");

        EXPECT_TRUE(user.select(dialog, 1004, 1));
        EXPECT_EQ(dialog.Item<ComboBox>(1004).GetCurSel(), 1);
        EXPECT_EQ(dialog.GetDlgItem(1004).GetWindowText(), "COM2");
        EXPECT_TRUE(user.type(dialog, 1004, "x"));
        EXPECT_EQ(dialog.GetDlgItem(1004).GetWindowText(), "x");
        EXPECT_EQ(dialog.Item<ComboBox>(1004).GetCurSel(), -1) << "typed text selects no item";

        EXPECT_TRUE(user.slide(dialog, 1006, 1));
        EXPECT_EQ(dialog.Item<TrackBar>(1006).GetPos(), 1);

        EXPECT_TRUE(user.select(dialog, 1008, 1));
        EXPECT_EQ(dialog.Item<ListBox>(1008).GetCurSel(), 1);

        EXPECT_TRUE(user.typeField(dialog, 1009, 0, "192"));
        EXPECT_EQ(dialog.Item<IpAddressControl>(1009).GetFields()[0], 192);

        EXPECT_TRUE(user.select(dialog, 1010, 1));
        EXPECT_EQ(dialog.Item<TabControl>(1010).GetCurSel(), 1);
    });
    // One notification per key typed.
    EXPECT_EQ(heard, (Heard{{1002, kClicked},
                            {1003, kClicked},
                            {1000, kTyped},
                            {1000, kTyped},
                            {1004, kPicked},
                            {1004, kTyped},
                            {1006, kScrolled},
                            {1008, kPicked},
                            {1009, kTyped},
                            {1009, kTyped},
                            {1009, kTyped},
                            {1010, kPicked}}));
}

TYPED_TEST(BackendInput, ActionsReachOnlyControlsTheUserCanUse) {
    TestDialog dialog(allKindsTemplate());
    Heard heard;
    prepare(dialog, heard);
    auto& user = this->backend;
    const struct {
        const char* action;
        int id;
        std::function<bool()> act;
        Notification notifies;
    } cases[] = {
        {"click a push button", 1002, [&] { return user.click(dialog, 1002); }, kClicked},
        {"click a check box", 1003, [&] { return user.click(dialog, 1003); }, kClicked},
        {"type into an edit", 1000, [&] { return user.type(dialog, 1000, "7"); }, kTyped},
        {"pick a combo item", 1004, [&] { return user.select(dialog, 1004, 0); }, kPicked},
        {"slide a track bar", 1006, [&] { return user.slide(dialog, 1006, 4); }, kScrolled},
        {"pick a list box line", 1008, [&] { return user.select(dialog, 1008, 0); }, kPicked},
        {"type an address field", 1009, [&] { return user.typeField(dialog, 1009, 1, "7"); },
         kTyped},
        {"pick a tab", 1010, [&] { return user.select(dialog, 1010, 1); }, kPicked},
    };
    this->backend.runShown(dialog, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.action);
            Control control(dialog, c.id);
            heard.clear();
            control.EnableWindow(false);
            EXPECT_FALSE(c.act()) << "disabled";
            control.EnableWindow(true);
            control.ShowWindow(false);
            EXPECT_FALSE(c.act()) << "hidden";
            EXPECT_EQ(heard, Heard{});
            control.ShowWindow(true);
            EXPECT_TRUE(c.act());
            EXPECT_EQ(heard, (Heard{{c.id, c.notifies}}));
        }
        heard.clear();
        EXPECT_FALSE(user.type(dialog, 1001, "x")) << "read-only edit";
        EXPECT_FALSE(user.click(dialog, 4242)) << "no such control";
        EXPECT_FALSE(user.click(dialog, 1000)) << "an edit is not clicked";
        EXPECT_EQ(heard, Heard{});
        EXPECT_TRUE(user.type(dialog, 1000, "typed"));
        EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowText(), "typed");
        EXPECT_EQ(heard, Heard(5, {1000, kTyped}));
    });
}

TYPED_TEST(BackendInput, ComboSelectionFollowsSetTypeSelectAndReset) {
    TestDialog dialog(allKindsTemplate());
    Heard heard;
    prepare(dialog, heard);
    this->backend.runShown(dialog, [&] {
        ComboBox combo(dialog, 1004);
        combo.ResetContent();
        for (const char* item : {"CAN1", "CAN2"}) combo.AddString(item);
        EXPECT_EQ(combo.GetCurSel(), -1);

        EXPECT_EQ(combo.SetCurSel(1), 1);
        EXPECT_EQ(combo.GetWindowText(), "CAN2");
        EXPECT_EQ(this->backend.read(dialog, 1004).text, "CAN2");
        EXPECT_EQ(heard, Heard{}) << "programmatic changes notify nothing";

        combo.InsertString(0, "CAN0");
        EXPECT_EQ(combo.GetCurSel(), 2) << "the selected item keeps its selection";

        EXPECT_TRUE(this->backend.type(dialog, 1004, "CAN9"));
        EXPECT_EQ(combo.GetCurSel(), -1) << "typed text selects nothing";
        EXPECT_EQ(combo.GetWindowText(), "CAN9");

        EXPECT_TRUE(this->backend.select(dialog, 1004, 0));
        EXPECT_EQ(combo.GetCurSel(), 0);
        EXPECT_EQ(combo.GetWindowText(), "CAN0");

        EXPECT_EQ(combo.SetCurSel(5), -1);
        EXPECT_EQ(combo.GetCurSel(), -1);
        EXPECT_EQ(combo.GetWindowText(), "");

        combo.SetCurSel(1);
        combo.ResetContent();
        EXPECT_EQ(combo.GetCount(), 0);
        EXPECT_EQ(combo.GetCurSel(), -1);
        EXPECT_EQ(combo.GetWindowText(), "");
    });
    EXPECT_EQ(
        heard,
        (Heard{{1004, kTyped}, {1004, kTyped}, {1004, kTyped}, {1004, kTyped}, {1004, kPicked}}));
}

TYPED_TEST(BackendInput, CheckBoxTogglesOnClickBeforeItsHandlerRuns) {
    TestDialog dialog(allKindsTemplate());
    Heard heard;
    prepare(dialog, heard);
    Button check(dialog, 1003);
    int seen = -1;
    dialog.MapClick(1003, [&] { seen = check.GetCheck(); });
    this->backend.runShown(dialog, [&] {
        EXPECT_TRUE(this->backend.click(dialog, 1003));
        EXPECT_EQ(seen, 1);
        EXPECT_TRUE(this->backend.click(dialog, 1003));
        EXPECT_EQ(seen, 0);
        EXPECT_EQ(this->backend.read(dialog, 1003).checked, 0);
        check.SetCheck(1);
        EXPECT_EQ(check.GetCheck(), 1);
    });
}

TYPED_TEST(BackendInput, TabControlNotifiesOnlyAUserChangeOfTab) {
    TestDialog dialog(allKindsTemplate());
    Heard heard;
    prepare(dialog, heard);
    this->backend.runShown(dialog, [&] {
        TabControl tab(dialog, 1010);
        tab.InsertItem(tab.GetItemCount(), "Config 3");
        EXPECT_EQ(tab.GetCurSel(), 0);
        EXPECT_EQ(tab.SetCurSel(2), 0);
        EXPECT_EQ(heard, Heard{});
        EXPECT_TRUE(this->backend.select(dialog, 1010, 2));
        EXPECT_EQ(heard, Heard{}) << "the tab was already selected";
        EXPECT_TRUE(this->backend.select(dialog, 1010, 1));
        EXPECT_EQ(tab.GetCurSel(), 1);
        EXPECT_EQ(heard, (Heard{{1010, kPicked}}));
        EXPECT_EQ(tab.SetCurSel(7), -1);
        EXPECT_EQ(tab.GetCurSel(), 1);
    });
}

}  // namespace
}  // namespace qhn::ui::testing
