/*
 * Drives a dialog through its control state and reads that state back as what a user would see.
 * Reads and actions build a DialogDriver on the backend's session for just that call, so nothing
 * is held between them. Typing is replayed as growing prefixes of the text, which lets the dialog
 * react after each key. Box answers are handed to the session, while a list kept here records on
 * which thread they were given; boxesSeen joins the two by position.
 */
#include "harness_headless.h"

#include "text/system_code_page.h"
#include "text/utf_conversion.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::ui::testing {

namespace {

// The ends of text's first, second, ... character: what the text is after each key.
std::vector<std::size_t> characterEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        // A byte of the form 10xxxxxx continues the character before it, so no end falls in front
        // of it. For "aé", the bytes 61 C3 A9, the ends are 1 and 3. The bounds test comes first
        // because i reaches size(), which counts as an end.
        const bool continuation =
            i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation) ends.push_back(i);
    }
    return ends;
}

// A text as the characters it shows, written in UTF-8 as the suite's tests write them.
std::string shownOf(const std::u16string& wide) { return text::utf8Keeping(wide); }
std::string shownOf(const std::string& narrow) { return shownOf(text::wideOfNarrow(narrow)); }

}  // namespace

OnScreen HeadlessHarness::read(CDialog& dialog, int id) {
    headless::DialogDriver user(session(), dialog);
    const headless::ControlSnapshot& control = user.control(id);
    // The values fill OnScreen's members by position, so their order must follow its declaration.
    // The empty braces are the lists filled below.
    OnScreen shown{shownOf(control.wideText),
                   control.enabled,
                   control.visible,
                   control.checked,
                   {},
                   control.selection,
                   control.lower,
                   control.upper,
                   control.pos,
                   {},
                   {},
                   control.address};
    for (const std::u16string& item : control.wideItems) shown.items.push_back(shownOf(item));
    for (const auto& column : control.columns) shown.headings.push_back(shownOf(column.heading));
    for (std::vector<std::string> row : control.rows) {
        row.resize(control.columns.size());  // a list shows one text per column
        for (std::string& cell : row) cell = shownOf(cell);
        shown.rows.push_back(row);
    }
    return shown;
}

bool HeadlessHarness::click(CDialog& dialog, int id) {
    return headless::DialogDriver(session(), dialog).click(id);
}

bool HeadlessHarness::type(CDialog& dialog, int id, const std::string& text) {
    headless::DialogDriver user(session(), dialog);
    for (std::size_t end : characterEnds(text)) {
        // Each step hands over the whole text so far, and a refusal stops the typing.
        if (!user.type(id, text::utf16Keeping(text.substr(0, end)))) return false;
    }
    return true;
}

bool HeadlessHarness::select(CDialog& dialog, int id, int index) {
    return headless::DialogDriver(session(), dialog).select(id, index);
}

bool HeadlessHarness::slide(CDialog& dialog, int id, int pos) {
    return headless::DialogDriver(session(), dialog).scroll(id, pos);
}

bool HeadlessHarness::typeField(CDialog& dialog, int id, int field, const std::string& digits) {
    headless::DialogDriver user(session(), dialog);
    // Starting from the present address keeps the other fields as they are. Typing "192" sets the
    // field to 1, 19 and then 192.
    IpAddressControl::Fields fields = user.control(id).address;
    for (std::size_t end = 1; end <= digits.size(); ++end) {
        fields[static_cast<std::size_t>(field)] =
            static_cast<std::uint8_t>(std::stoi(digits.substr(0, end)));
        if (!user.setAddress(id, fields)) return false;
    }
    return true;
}

void HeadlessHarness::answerMessageBox(int result, std::function<void()> whileOpen) {
    session().answerMessageBox(result, [this, whileOpen = std::move(whileOpen)] {
        answeredOnUiThread_.push_back(std::this_thread::get_id() == uiThread_);
        if (whileOpen) whileOpen();
    });
}

std::vector<BoxSeen> HeadlessHarness::boxesSeen() {
    std::vector<BoxSeen> seen;
    for (const headless::Shown& shown : session().shown()) {
        if (shown.kind != headless::Shown::Kind::MessageBox) continue;
        if (seen.size() == answeredOnUiThread_.size()) break;  // not answered by the harness
        // The count of boxes collected so far is also the index of the next box's thread flag.
        seen.push_back({shown.caption, shown.text, answeredOnUiThread_[seen.size()]});
    }
    return seen;
}

}  // namespace qhn::ui::testing
