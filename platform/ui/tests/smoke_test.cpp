/*
 * Opens a small dialog in a headless session, types into its edit field and ends it through its OK
 * button.
 */
#include <gtest/gtest.h>

#include "ui/dialog.h"
#include "ui/headless/dialog_driver.h"

namespace qhn::ui {
namespace {

const DialogTemplate kTemplate{100,
                               "Smoke",
                               100,
                               50,
                               "MS Shell Dlg",
                               8,
                               DialogStyle::Caption,
                               {{1000, ControlKind::Edit, "", 5, 5, 50, 14},
                                {1, ControlKind::PushButton, "OK", 60, 5, 30, 14}}};

TEST(Smoke, OkEndsDialog) {
    headless::Session session;
    CDialog dialog(kTemplate);
    headless::DialogDriver driver(session, dialog);
    driver.open();
    EXPECT_TRUE(driver.type(1000, "abc"));
    EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowText(), "abc");
    // No handler is mapped for control 1, so the dialog's own treatment of OK has to end it with
    // kIdOk.
    EXPECT_TRUE(driver.click(1));
    EXPECT_TRUE(driver.ended());
    EXPECT_EQ(driver.result(), kIdOk);
}

}  // namespace
}  // namespace qhn::ui
