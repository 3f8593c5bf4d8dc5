#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend.h"
#include "control_state.h"
#include "ui/dialog.h"

namespace qhn::ui::detail {

// The window behind a CDialog: its controls, handlers and view. Shared with control handles,
// so a handle used from another thread never outlives the state it reaches. Everything except
// call() runs on the UI thread.
class DialogCore {
  public:
    DialogCore(CDialog& owner, const DialogTemplate& source);

    // Runs fn on the UI thread while the window exists; returns fallback otherwise.
    template <typename R, typename F>
    R call(R fallback, F&& fn) {
        Backend* backend = currentBackend();
        if (backend == nullptr) return fallback;
        if (backend->calls().onUiThread()) return exists_ ? fn() : fallback;
        R result = fallback;
        backend->calls().run(this, [&] {
            if (exists_) result = fn();
        });
        return result;
    }

    // Lifecycle.
    // Builds the controls, the view, and runs OnInitDialog. A child page sits inside its
    // parent's control hostId (0: the parent itself); any other window is only owned by parent.
    void create(DialogCore* parent, int hostId, bool childPage);
    void destroy();
    void endModal(int result);
    bool exists() const { return exists_; }
    bool ended() const { return ended_; }
    int result() const { return result_; }
    void ownerGone() { owner_ = nullptr; }
    CDialog* owner() const { return owner_; }

    const DialogTemplate& source() const { return source_; }
    DialogCore* parent() const { return parent_; }
    int hostId() const { return hostId_; }
    bool childPage() const { return childPage_; }
    const std::vector<DialogCore*>& children() const { return children_; }

    // Controls, in template order.
    std::vector<ControlState>& controls() { return controls_; }
    ControlState* find(int id);
    void controlChanged(ControlState& control, int changes);
    void windowChanged(int changes);

    // Window state.
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    const Rect& windowRect() const { return windowRect_; }
    void move(const Rect& rect, bool repaint);
    bool iconic() const { return iconic_; }
    void setIconic(bool iconic);
    void setIcon(std::shared_ptr<const Icon> icon, bool big);
    std::shared_ptr<const Icon> icon(bool big) const { return big ? bigIcon_ : smallIcon_; }
    SystemMenu& systemMenu() { return systemMenu_; }
    void repaintNow();
    Rect toPixels(const Rect& dialogUnits) const;
    WindowView* view() const { return view_.get(); }
    // Tab item geometry shared by every backend.
    Rect tabItemRect(const ControlState& tab, int index) const;
    // Height in pixels of a combo box's drop-down list: its template height beyond the closed
    // field.
    int dropDownListHeight(const ControlState& combo) const;

    // Message map.
    void map(int id, Notification what, std::function<void()> handler);
    void notify(int id, Notification what);
    void command(int id);  // a button or key sent this command id

    // User input, from the headless driver or a view. Each returns false when the control is
    // missing, of the wrong kind, disabled or hidden, and then changes nothing.
    bool userClick(int id);
    bool userType(int id, const WindowText& text);
    bool userSelect(int id, int index);
    bool userScroll(int id, int pos);
    bool userSetAddress(int id, const IpAddressControl::Fields& fields);
    void userEnter();  // clicks the default push button, else sends the OK command
    void userSystemCommand(unsigned command);
    void timerFired(int id);
    void paint(PaintContext& context);

  private:
    ControlState* findUsable(int id, std::initializer_list<ControlKind> kinds);
    void closeCalls();

    CDialog* owner_;
    DialogTemplate source_;
    DialogCore* parent_ = nullptr;
    int hostId_ = 0;
    bool childPage_ = false;
    std::vector<DialogCore*> children_;
    bool exists_ = false;
    bool ended_ = false;
    int result_ = 0;
    std::vector<ControlState> controls_;
    std::map<std::pair<int, Notification>, std::function<void()>> handlers_;
    std::string caption_;
    bool visible_ = false;
    Rect windowRect_;
    bool iconic_ = false;
    std::shared_ptr<const Icon> bigIcon_;
    std::shared_ptr<const Icon> smallIcon_;
    SystemMenu systemMenu_;
    BaseUnits units_;
    std::unique_ptr<WindowView> view_;
};

}  // namespace qhn::ui::detail
