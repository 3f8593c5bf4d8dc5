#pragma once

#include <functional>
#include <map>
#include <string>

#include "ui/types.h"

namespace qhn::ui {

// The application object. A program derives from it and overrides InitInstance, which builds
// the main dialog, makes it the main window (SetMainWindow) and runs it with DoModal. The one
// object of a program is the application while it lives (GetApp).
class CWinAppEx {
  public:
    CWinAppEx();
    virtual ~CWinAppEx();
    CWinAppEx(const CWinAppEx&) = delete;
    CWinAppEx& operator=(const CWinAppEx&) = delete;

    // Start-up; runs once on the UI thread. Returning false ends the program afterwards.
    virtual bool InitInstance() { return true; }

    // Records the name of the settings root; nothing is stored under it.
    void SetRegistryKey(const std::string& name) { registryKey_ = name; }
    const std::string& RegistryKey() const { return registryKey_; }

    // Message map of the application: a command that no dialog handles (no mapped click, not
    // OK or Cancel) runs the handler mapped to it here.
    void MapCommand(int id, std::function<void()> handler);
    // Runs the handler mapped to the command, if there is one. UI thread.
    void OnCommand(int id);

    // The default help handler, for the Help command (kIdHelp). The programs have no help
    // file, so it says so in a message box captioned with the application title.
    virtual void OnHelp();

  private:
    std::string registryKey_;
    std::map<int, std::function<void()>> commands_;
};

// What the default help handler shows.
constexpr const char* kNoHelpText = "This program has no help file.";

// The application object of the program, or nullptr when none lives.
CWinAppEx* GetApp();

// The application title: caption of message boxes shown without one. runApplication sets it to
// the program's file name without extension.
std::string AppTitle();
void SetAppTitle(const std::string& title);

// Runs app.InitInstance() on a backend and returns the program's exit code (0). With the Qt
// backend built in (target qhn_ui_app with QHN_WITH_QT) it opens real windows when a display
// is available (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM set); otherwise it runs headless,
// where no user acts and every modal dialog is cancelled as soon as it is idle.
int runApplication(CWinAppEx& app, int argc, char** argv);

// Services of the running backend, usable from code that has no dialog at hand.
// Message box without an owner; empty caption means the application title.
int ShowMessageBox(const std::string& text, const std::string& caption = "",
                   MessageBoxType type = MessageBoxType::Ok);
// Blocks the calling thread for ms milliseconds (virtual time under the headless backend).
void Pause(unsigned ms);
// The computer's local time (virtual time under the headless backend).
LocalTime GetLocalTime();

}  // namespace qhn::ui
