#include "win32/system_dialogs.h"

#include "win32/wide_text.h"

namespace qhn::ui::win32 {

std::wstring fileDialogFilter(const std::string& filter) {
    std::wstring list = windowsText(filter);
    // A trailing separator closes the last pair, as in "A (*.a)|*.a||".
    while (!list.empty() && list.back() == L'|') list.pop_back();
    for (wchar_t& c : list) {
        if (c == L'|') c = L'\0';
    }
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

UINT messageBoxStyle(MessageBoxType type) {
    switch (type) {
        case MessageBoxType::OkCancel:
            return MB_OKCANCEL;
        case MessageBoxType::YesNo:
            return MB_YESNO;
        case MessageBoxType::Ok:
            break;
    }
    return MB_OK;
}

}  // namespace qhn::ui::win32
