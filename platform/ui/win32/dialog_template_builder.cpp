#include "win32/dialog_template_builder.h"

#include "win32/control_classes.h"
#include "win32/wide_text.h"

namespace qhn::ui::win32 {

namespace {

// Appends the fields of a template in the window system's layout: little-endian words, wide
// strings ending in a NUL, and each control entry on a DWORD boundary.
class TemplateWriter {
  public:
    void word(unsigned value) { data_.push_back(static_cast<WORD>(value)); }
    void dword(DWORD value) {
        word(value & 0xFFFF);
        word(value >> 16);
    }
    void coordinate(int value) { word(static_cast<WORD>(static_cast<short>(value))); }
    void text(const std::wstring& value) {
        for (wchar_t c : value) word(static_cast<WORD>(c));
        word(0);
    }
    void alignToDword() {
        if (data_.size() % 2 != 0) word(0);
    }
    std::vector<WORD> take() { return std::move(data_); }

  private:
    std::vector<WORD> data_;
};

}  // namespace

std::vector<WORD> buildDialogTemplate(const DialogTemplate& source, bool childPage) {
    TemplateWriter out;
    const WindowStyles styles = dialogStyles(source, childPage);
    out.word(1);       // dlgVer
    out.word(0xFFFF);  // signature of the extended template
    out.dword(0);      // helpID
    out.dword(styles.exStyle);
    out.dword(styles.style);
    out.word(static_cast<unsigned>(source.controls.size()));
    out.coordinate(0);
    out.coordinate(0);
    out.coordinate(source.width);
    out.coordinate(source.height);
    out.word(0);  // no menu
    out.word(0);  // the dialog manager's own window class
    out.text(windowsText(source.caption));
    out.word(static_cast<unsigned>(source.fontPoints));
    out.word(FW_NORMAL);
    out.word(DEFAULT_CHARSET << 8);  // not italic; character set
    out.text(windowsText(source.fontName));

    for (const ControlTemplate& control : source.controls) {
        const WindowStyles item = controlStyles(control);
        out.alignToDword();
        out.dword(0);  // helpID
        out.dword(item.exStyle);
        out.dword(item.style);
        out.coordinate(control.x);
        out.coordinate(control.y);
        out.coordinate(control.width);
        out.coordinate(control.height);
        out.dword(static_cast<DWORD>(control.id));
        out.text(windowClassOf(control.kind));
        // An icon control gets its picture later; its template text would name a resource.
        out.text(control.kind == ControlKind::Icon ? std::wstring() : windowsText(control.text));
        out.word(0);  // no creation data
    }
    return out.take();
}

}  // namespace qhn::ui::win32
