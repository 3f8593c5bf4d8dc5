/*
 * Holds the fixed texts of each program in one constant table and builds the two composed About
 * box lines from a row of it. Callers first get a row through programInfo and then pass it to the
 * line builders, which keep no state.
 */
#include "dialog_shell/program_info.h"

#include "suite_version.h"

namespace qhn::shell {

namespace {

// The QHN6958 MCU update utility's About box names a release of its own, 1.1; the others name
// the suite's version.
constexpr ProgramInfo kPrograms[] = {
    {"QHN5876_Utility", "CQHN5876_UtilityApp", "CQHN5876_UtilityDlg", "QHN5876_Utility",
     "About QHN5876_Utility", "QHN5876_Utility", kSuiteMajorMinor, "2017/11/15",
     "&About QHN5876_Utility..."},
    {"QHN5876_CAN_Update_Utility", "CQHN5876_CAN_Update_UtilityApp",
     "CQHN5876_CAN_Update_UtilityDlg", "QHN5876_CAN_Update_Utility",
     "About QHN5876_CAN_Update_Utility", "QHN5876_CAN_Update_Utility", kSuiteMajorMinor,
     "2018/04/13", "&About QHN5876_CAN_Update_Utility..."},
    {"QHN6958_CAN_Update_Utility", "CQHN6958_CAN_Update_UtilityApp",
     "CQHN6958_CAN_Update_UtilityDlg", "QHN6958 CAN Update Utility x64",
     "About QHN6958 CAN Update Utility x64", "QHN6958 CAN Update Utility", kSuiteMajorMinor,
     "2018/11/13", "&About QHN6958_CAN_Update_Utility..."},
    {"QHN5876_MCU_Update_Utility", "CQHN5876_MCU_Update_UtilityApp",
     "CQHN5876_MCU_Update_UtilityDlg", "QHN5876_MCU_Update_Utility",
     "About QHN5876_MCU_Update_Utility", "QHN5876_MCU_Update_Utility", kSuiteMajorMinor,
     "2017/11/15", "&About QHN5876_MCU_Update_Utility..."},
    {"QHN6958_MCU_Update_Utility", "CQHN6958_MCU_Update_UtilityApp",
     "CQHN6958_MCU_Update_UtilityDlg", "QHN6958_MCU_Update_Utility",
     "About QHN6958_MCU_Update_Utility", "QHN6958_MCU_Update_Utility", "1.1", "2017/09/06",
     "&About QHN6958_MCU_Update_Utility..."},
};

}  // namespace

// The enumerator's value is the row index, with no range check, so the rows must stay in the order
// of Program. The reference stays valid for the whole run, which lets ShellDialog keep it as a
// member.
const ProgramInfo& programInfo(Program program) { return kPrograms[static_cast<int>(program)]; }

// The suffix is added here, so aboutProduct must not carry it: "QHN6958 CAN Update Utility"
// becomes "QHN6958 CAN Update Utility, Version 1.0 x64".
std::string aboutFirstLine(const ProgramInfo& info) {
    return std::string(info.aboutProduct) + ", Version " + info.aboutVersion + " x64";
}

std::string aboutNotice(const ProgramInfo& info) {
    return std::string("QHN service tools, release of ") + info.aboutDate;
}

}  // namespace qhn::shell
