#include "dialog_shell/program_info.h"

namespace qhn::shell {

// The suffix is added here, so aboutProduct must not carry it: "QHN6958 CAN Update Utility"
// becomes "QHN6958 CAN Update Utility, Version 1.0 x64".
std::string aboutFirstLine(const ProgramInfo& info) {
    return std::string(info.aboutProduct) + ", Version " + info.aboutVersion + " x64";
}

std::string aboutNotice(const ProgramInfo& info) {
    return std::string("QHN service tools, release of ") + info.aboutDate;
}

}  // namespace qhn::shell
