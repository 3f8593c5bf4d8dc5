/*
 * Gives tests a dialog they can steer and watch: each override but the one for painting first adds
 * a line to a shared log, then runs the test's handler or the base class. Handlers are plain
 * members, to be set before the event they serve; onInit has to be in place before the dialog is
 * opened. A template with many sorts of control goes with it.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace qhn::ui::testing {

// A dialog whose handlers are set by the test, recording what the framework called.
class TestDialog : public CDialog {
  public:
    explicit TestDialog(const DialogTemplate& dialogTemplate, CDialog* parent = nullptr)
        : CDialog(dialogTemplate, parent) {}
    // Called here and not left to the base class: once this destructor has finished, virtual calls
    // no longer reach the overrides, and the handlers and the log are gone.
    ~TestDialog() override { DestroyWindow(); }

    bool OnInitDialog() override {
        calls.push_back("init");
        // Calling an empty std::function throws, so a handler that the test has not set is
        // skipped.
        if (onInit) onInit();
        return true;
    }
    void OnTimer(int id) override {
        calls.push_back("timer " + std::to_string(id));
        if (onTimer) onTimer(id);
    }
    void OnDestroy() override {
        calls.push_back("destroy");
        if (onDestroy) onDestroy();
    }
    void OnCancel() override {
        calls.push_back("cancel");
        CDialog::OnCancel();
    }
    void OnSysCommand(unsigned command) override {
        calls.push_back("syscommand " + std::to_string(command));
        CDialog::OnSysCommand(command);
    }
    void OnPaint(PaintContext& context) override {
        if (onPaint) onPaint(context);
    }

    std::function<void()> onInit;
    std::function<void(int)> onTimer;
    // Can run as late as the destructor, so whatever it captures must outlive the dialog.
    std::function<void()> onDestroy;
    std::function<void(PaintContext&)> onPaint;
    // In order of arrival, with numbers in decimal: command 0x0010 is logged as "syscommand 16".
    std::vector<std::string> calls;
};

// One control of each kind, for tests of control behaviour.
inline DialogTemplate allKindsTemplate() {
    // Edit, PushButton and Static appear twice: writable and read-only, plain and default, and a
    // label with -1 beside one with an id of its own.
    return {
        200,
        "All kinds",
        300,
        200,
        "MS Shell Dlg",
        8,
        DialogStyle::Caption | DialogStyle::SystemMenu | DialogStyle::MinimizeBox,
        {
            {-1, ControlKind::Static, "Label :", 7, 9, 36, 8},
            {1000, ControlKind::Edit, "", 45, 7, 100, 14, Style::AutoHScroll | Style::Border},
            {1001, ControlKind::Edit, "", 45, 25, 100, 14, Style::ReadOnly | Style::Border},
            {1002, ControlKind::PushButton, "Go", 150, 7, 40, 14},
            {1003, ControlKind::CheckBox, "Check", 150, 25, 60, 10},
            {1004, ControlKind::ComboBox, "", 7, 45, 60, 100, Style::DropDown | Style::VScroll},
            {1005, ControlKind::ProgressBar, "", 7, 65, 100, 6},
            {1006, ControlKind::TrackBar, "", 7, 75, 100, 15, Style::NoTicks},
            {1007, ControlKind::ListView, "", 7, 95, 140, 60, Style::Report | Style::Border},
            {1008, ControlKind::ListBox, "", 150, 95, 140, 60, Style::VScroll | Style::Border},
            {1009, ControlKind::IpAddress, "", 150, 45, 100, 15},
            {1010, ControlKind::TabControl, "", 7, 160, 280, 35},
            {1011, ControlKind::GroupBox, "Group", 200, 5, 90, 35},
            {1012, ControlKind::Icon, "", 260, 60, 20, 20},
            {1013, ControlKind::PushButton, "Default", 200, 70, 40, 14, Style::DefaultButton},
            {1014, ControlKind::Static, "0%", 255, 45, 35, 8},
        },
    };
}

}  // namespace qhn::ui::testing
