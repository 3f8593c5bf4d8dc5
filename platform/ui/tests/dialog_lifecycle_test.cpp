#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "test_dialog.h"
#include "ui/application.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::ui {
namespace {

using testing::TestDialog;

const DialogTemplate kPlain{
    400, "Plain", 100, 50, "MS Shell Dlg", 8, DialogStyle::Caption | DialogStyle::SystemMenu};
const DialogTemplate kWithButtons{401,
                                  "Buttons",
                                  100,
                                  50,
                                  "MS Shell Dlg",
                                  8,
                                  DialogStyle::Caption,
                                  {{kIdOk, ControlKind::PushButton, "OK", 5, 5, 40, 14},
                                   {kIdCancel, ControlKind::PushButton, "Cancel", 50, 5, 40, 14}}};
const DialogTemplate kPage{410,
                           "",
                           80,
                           40,
                           "MS Shell Dlg",
                           8,
                           DialogStyle::Child,
                           {{1002, ControlKind::Edit, "", 5, 5, 40, 14}}};
const DialogTemplate kHost{411,
                           "Host",
                           200,
                           120,
                           "MS Shell Dlg",
                           8,
                           DialogStyle::Caption,
                           {{1000, ControlKind::TabControl, "", 7, 7, 180, 100}}};

TEST(DialogEnd, KeysButtonsAndTheCloseBoxEndTheDialog) {
    const struct {
        const char* name;
        void (*act)(headless::DialogDriver&);
        int result;
        // The callback sequence is checked as well as the result, because two routes can give the
        // same result. Escape, Cancel and the close box pass through the cancel callback, while
        // Enter and OK end the dialog without it. The close box first arrives as a system command
        // and only then becomes a cancel.
        std::vector<std::string> calls;
    } cases[] = {
        {"Escape",
         [](headless::DialogDriver& d) { d.pressEscape(); },
         kIdCancel,
         {"init", "cancel", "destroy"}},
        {"Enter", [](headless::DialogDriver& d) { d.pressEnter(); }, kIdOk, {"init", "destroy"}},
        {"OK button",
         [](headless::DialogDriver& d) { d.click(kIdOk); },
         kIdOk,
         {"init", "destroy"}},
        {"Cancel button",
         [](headless::DialogDriver& d) { d.click(kIdCancel); },
         kIdCancel,
         {"init", "cancel", "destroy"}},
        {"close box",
         [](headless::DialogDriver& d) { d.closeBox(); },
         kIdCancel,
         {"init", "syscommand 61536", "cancel", "destroy"}},
    };
    // Building everything anew for each case keeps one case's log out of the next. The declaration
    // order means the driver is destroyed first and the session last.
    for (const auto& c : cases) {
        headless::Session session;
        TestDialog dialog(kWithButtons);
        headless::DialogDriver driver(session, dialog);
        driver.open();
        c.act(driver);
        EXPECT_TRUE(driver.ended()) << c.name;
        EXPECT_EQ(driver.result(), c.result) << c.name;
        EXPECT_FALSE(dialog.IsWindow()) << c.name;
        EXPECT_EQ(dialog.calls, c.calls) << c.name;
    }
}

TEST(DialogEnd, EnterClicksTheDefaultButtonWhenThereIsOne) {
    headless::Session session;
    TestDialog dialog(testing::allKindsTemplate());
    int clicks = 0;
    // Enter presses button 1013 in this template. The mapped handler only counts, so the dialog
    // has to stay open, whereas in the table above Enter ends a dialog whose buttons are plain
    // push buttons.
    dialog.MapClick(1013, [&] { ++clicks; });
    headless::DialogDriver driver(session, dialog);
    driver.open();
    driver.pressEnter();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(driver.ended());
}

TEST(DialogEnd, ControlsStillExistDuringOnDestroy) {
    headless::Session session;
    TestDialog dialog(testing::allKindsTemplate());
    std::string seen;
    // Writing a text and reading it back proves that the control is still live here, which lets a
    // dialog read or save its controls in OnDestroy. If the controls were torn down first, "gone"
    // could not come back.
    dialog.onDestroy = [&] {
        dialog.GetDlgItem(1000).SetWindowText("gone");
        seen = dialog.GetDlgItem(1000).GetWindowText();
    };
    headless::DialogDriver driver(session, dialog);
    driver.open();
    driver.pressEscape();
    EXPECT_EQ(seen, "gone");
}

TEST(SystemMenu, AnAppendedEntryReachesOnSysCommand) {
    headless::Session session;
    TestDialog dialog(kPlain);
    dialog.onInit = [&] {
        SystemMenu* menu = dialog.GetSystemMenu();
        // A failed ASSERT leaves only this lambda, not the test. The size check further down then
        // stops the test before entries is indexed.
        ASSERT_NE(menu, nullptr);
        menu->AppendSeparator();
        menu->AppendItem(16, "&About QHN5876_Utility...");
    };
    headless::DialogDriver driver(session, dialog);
    driver.open();
    const auto& entries = driver.systemMenu().Entries();
    // Entries lists only what was appended, so the separator is at index 0 and the command at
    // index 1.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].separator);
    EXPECT_EQ(entries[1].command, 16u);
    EXPECT_EQ(entries[1].text, "&About QHN5876_Utility...");
    driver.systemCommand(16);
    // The entry's command number travels unchanged to OnSysCommand, and a command the dialog
    // merely logs must not end it.
    EXPECT_EQ(dialog.calls.back(), "syscommand 16");
    EXPECT_FALSE(driver.ended());

    TestDialog page(kPage);
    EXPECT_EQ(page.GetSystemMenu(), nullptr) << "no system-menu style";
}

// A command goes to the dialog's own handler when it maps one, else to the application's message
// map, as a Windows dialog application routes it; OK and Cancel stay with the dialog. Without an
// application it goes nowhere.
TEST(Commands, ThoseNoDialogHandlesGoToTheApplication) {
    const struct {
        const char* name;
        bool dialogMapsHelp;
        bool withApplication;
        std::vector<std::string> handled;
    } cases[] = {
        {"the application's", false, true, {"application"}},
        {"the dialog's own", true, true, {"dialog"}},
        {"no application", false, false, {}},
    };
    for (const auto& c : cases) {
        headless::Session session;
        std::vector<std::string> handled;
        std::optional<CWinAppEx> app;
        if (c.withApplication) {
            app.emplace();
            app->MapCommand(kIdHelp, [&] { handled.push_back("application"); });
            app->MapCommand(kIdCancel, [&] { handled.push_back("application's Cancel"); });
        }
        TestDialog dialog(kWithButtons);
        if (c.dialogMapsHelp) dialog.MapClick(kIdHelp, [&] { handled.push_back("dialog"); });
        headless::DialogDriver driver(session, dialog);
        driver.open();
        EXPECT_TRUE(driver.pressF1()) << c.name;
        EXPECT_EQ(handled, c.handled) << c.name;
        EXPECT_FALSE(driver.ended()) << c.name;
        driver.pressEscape();
        EXPECT_EQ(handled, c.handled) << c.name << ": Cancel is the dialog's";
        EXPECT_TRUE(driver.ended()) << c.name;
    }
    EXPECT_EQ(GetApp(), nullptr) << "the application is forgotten when it goes";
}

TEST(Paint, AMinimisedDialogPaintsItsIconCentred) {
    headless::Session session;
    TestDialog dialog(kPlain);
    auto icon = std::make_shared<Icon>(Icon{32, 32, std::vector<std::uint32_t>(32 * 32)});
    // The handler draws nothing unless the dialog is minimised, so the first paint yields no
    // operations. Once minimised, it erases the background before drawing the icon, which is why
    // the icon is expected as the second of two operations.
    dialog.onPaint = [&](PaintContext& context) {
        if (!dialog.IsIconic()) return;
        context.EraseIconBackground();
        const Rect client = dialog.GetClientRect();
        // Adding 1 before halving rounds an odd remainder up. For a client height of 81 and an
        // icon of 32, 81 - 32 + 1 = 50 gives 25, where 49 / 2 would give 24.
        context.DrawIcon((client.width() - kSystemIconSize.width + 1) / 2,
                         (client.height() - kSystemIconSize.height + 1) / 2, *icon);
    };
    headless::DialogDriver driver(session, dialog);
    driver.open();
    dialog.SetIcon(icon, true);
    EXPECT_EQ(dialog.GetIcon(true), icon);
    EXPECT_TRUE(driver.paint().empty());
    driver.systemCommand(kScMinimize);
    const auto ops = driver.paint();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[1].kind, headless::PaintOp::Kind::DrawIcon);
    // The client area still measures 150 by 81 while minimised. That matches the template's 100 by
    // 50 units at 6 by 13 pixel base units: 100 * 6 / 4 = 150, and 50 * 13 / 8 = 81.25, cut to 81.
    EXPECT_EQ(ops[1].x, (150 - 32 + 1) / 2);
    EXPECT_EQ(ops[1].y, (81 - 32 + 1) / 2);
    driver.systemCommand(kScRestore);
    EXPECT_FALSE(dialog.IsIconic());
}

TEST(ChildPages, PagesLiveInsideTheirHostWithOwnTimersAndDieWithIt) {
    headless::Session session;
    TestDialog host(kHost);
    TestDialog first(kPage);
    TestDialog second(kPage);
    std::vector<std::string> order;
    // This runs only when the driver opens the host, so the page hooks assigned below are already
    // in place when Create sends each page its init callback.
    host.onInit = [&] {
        ASSERT_TRUE(first.Create(host, 1000));
        ASSERT_TRUE(second.Create(host, 1000));
        first.MoveWindow({1, 41, 179, 99});
    };
    first.onTimer = [&](int id) { order.push_back("first " + std::to_string(id)); };
    second.onTimer = [&](int id) { order.push_back("second " + std::to_string(id)); };
    host.onDestroy = [&] { order.push_back("host destroyed"); };
    first.onDestroy = [&] { order.push_back("first destroyed"); };

    headless::DialogDriver driver(session, host);
    driver.open();
    EXPECT_EQ(first.calls.front(), "init");
    EXPECT_FALSE(first.IsWindowVisible()) << "pages start hidden";
    EXPECT_EQ(first.GetWindowRect(), (Rect{1, 41, 179, 99}));
    first.ShowWindow(true);
    EXPECT_TRUE(first.IsWindowVisible());

    // Both pages use timer id 1 on purpose: ids belong to a window, not to the session. Over 100
    // ms the second page ticks at 50, then at 100 the first page ticks ahead of the second page's
    // next tick.
    first.SetTimer(1, 100);
    second.SetTimer(1, 50);
    session.advance(100);
    EXPECT_EQ(order, (std::vector<std::string>{"second 1", "first 1", "second 1"}));

    driver.pressEscape();
    // The host's OnDestroy runs before its pages are destroyed, so a host can still reach them
    // there. The second page has no destroy hook and leaves no entry.
    EXPECT_EQ(order.back(), "first destroyed");
    EXPECT_EQ(order[order.size() - 2], "host destroyed");
    EXPECT_FALSE(first.IsWindow());
    EXPECT_FALSE(second.IsWindow());
    session.advance(200);
    // Five entries are three ticks and two destroy notes. Timers that survived would have added
    // six more in these 200 ms, two from the first page and four from the second.
    EXPECT_EQ(order.size(), 5u) << "page timers died with the pages";
}

// The scripted user does only what a person could: nothing on a hidden page or window, and
// nothing behind a message box or a nested modal dialog.
TEST(DriverRefuses, InputAUserCouldNotGive) {
    // One driver acts on the host and another on the page. Their input calls return false when the
    // input is refused, so each refusal can be checked next to an input that works.
    headless::Session session;
    TestDialog host(kHost);
    headless::DialogDriver user(session, host);
    user.open();
    TestDialog page(kPage);
    ASSERT_TRUE(page.Create(host, 1000));
    headless::DialogDriver pageUser(session, page);

    EXPECT_FALSE(pageUser.type(1002, "hidden page"));
    page.ShowWindow(true);
    EXPECT_TRUE(pageUser.type(1002, "shown page"));
    // The page itself was shown above, but hiding its host must block input to it all the same.
    host.ShowWindow(false);
    EXPECT_FALSE(pageUser.type(1002, "page of a hidden window"));
    EXPECT_FALSE(user.select(1000, 0));
    host.ShowWindow(true);

    // The expectations inside the callback would pass unnoticed if it never ran, so this flag
    // proves that it did.
    bool triedBehindBox = false;
    session.answerMessageBox(kIdOk, [&] {
        triedBehindBox = true;
        EXPECT_FALSE(pageUser.type(1002, "behind a message box"));
        EXPECT_FALSE(user.pressEscape());
    });
    host.MessageBox("Connect to device failed!!!");
    EXPECT_TRUE(triedBehindBox);

    TestDialog nested(kWithButtons, &host);
    session.whenIdle([&] {
        EXPECT_FALSE(pageUser.type(1002, "behind a modal dialog"));
        EXPECT_FALSE(user.closeBox());
        headless::DialogDriver nestedUser(session, nested);
        EXPECT_TRUE(nestedUser.click(kIdOk));
    });
    // The result also proves that the step ran, because a modal dialog left without steps is ended
    // by Escape and would return kIdCancel.
    EXPECT_EQ(nested.DoModal(), kIdOk);

    // The text is still the one accepted input, so the refused calls changed nothing on their way
    // out.
    EXPECT_EQ(pageUser.text(1002), "shown page");
    EXPECT_TRUE(user.isOpen());
    EXPECT_TRUE(pageUser.type(1002, "again"));
}

TEST(DoModal, RunsScriptedStepsWhenIdleAndReturnsTheEndResult) {
    headless::Session session;
    TestDialog dialog(kWithButtons);
    int ticks = 0;
    dialog.onInit = [&] { dialog.SetTimer(1, 0); };
    // Killing the timer on its third tick makes the tick count exact and leaves the session able
    // to become idle, which runUntilIdle in the first step depends on.
    dialog.onTimer = [&](int) {
        if (++ticks == 3) dialog.KillTimer(1);
    };
    session.whenIdle([&] {
        EXPECT_EQ(session.activeDialog(), &dialog);
        session.runUntilIdle();
    });
    // A temporary driver is enough because DoModal has already opened the dialog, so open must not
    // be called here.
    session.whenIdle([&] { headless::DialogDriver(session, dialog).click(kIdOk); });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(session.activeDialog(), nullptr);
}

TEST(DoModal, NestedDialogsTakeTheNextStepsAndAnIdleUserPressesEscape) {
    headless::Session session;
    TestDialog main(kPlain);
    TestDialog about(kWithButtons, &main);
    int aboutResult = 0;
    main.MapClick(kIdOk, [] {});
    // This step does not return until the nested dialog ends. The next step therefore runs inside
    // it, taken from the same queue by the inner modal loop.
    session.whenIdle([&] {
        main.OnSysCommand(16);  // as the About entry would
        aboutResult = about.DoModal();
    });
    session.whenIdle([&] {
        EXPECT_EQ(session.activeDialog(), &about);
        headless::DialogDriver(session, about).click(kIdOk);
    });
    // The order is: the first step opens about, the second clicks its OK, and control returns to
    // main's loop. The queue is then empty, so main is cancelled.
    EXPECT_EQ(main.DoModal(), kIdCancel) << "no steps left: Escape";
    EXPECT_EQ(aboutResult, kIdOk);
}

TEST(DoModal, DestroyingTheWindowEndsItsModalLoop) {
    headless::Session session;
    TestDialog dialog(kPlain);
    session.whenIdle([&] { dialog.DestroyWindow(); });
    // This step must stay in the queue, since the loop has to stop as soon as its window is gone.
    session.whenIdle([] { ADD_FAILURE() << "the loop outlived its window"; });
    // No EndDialog took place, so the result is 0 rather than a button id, and the log holds no
    // cancel.
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"init", "destroy"}));
}

TEST(MainWindow, IsForgottenWhenItsDialogGoes) {
    {
        TestDialog dialog(kPlain);
        SetMainWindow(&dialog);
        EXPECT_EQ(GetMainWindow(), &dialog);
    }
    // Leaving the inner scope destroys the dialog. The global pointer must be cleared by then, or
    // later callers would use a dead object.
    EXPECT_EQ(GetMainWindow(), nullptr);
}

}  // namespace
}  // namespace qhn::ui
