#pragma once

#include <string>

namespace qhn::shell {

// The five programs of the suite.
enum class Program {
    kQHN5876_Utility,
    kQHN5876_CAN_Update_Utility,
    kQHN6958_CAN_Update_Utility,
    kQHN5876_MCU_Update_Utility,
    kQHN6958_MCU_Update_Utility,
};

// What the shell shows for one program: captions, About texts and its system-menu entry.
struct ProgramInfo {
    const char* fileName;       // executable name; the application title
    const char* appClass;       // application class name
    const char* dialogClass;    // main dialog class name
    const char* mainCaption;    // caption of the main dialog
    const char* aboutCaption;   // caption of the About box
    const char* aboutProduct;   // product name that begins the About box's first line
    const char* aboutVersion;   // version that follows it on that line, major.minor
    const char* aboutDate;      // date that ends the About box's second line
    const char* aboutMenuText;  // string 101: the system-menu entry that opens the About box
};

const ProgramInfo& programInfo(Program program);

// First line of the About box: product, version and the " x64" of the 64-bit builds.
std::string aboutFirstLine(const ProgramInfo& info);

// Second line of the About box: a one-line notice ending with the program's date.
std::string aboutNotice(const ProgramInfo& info);

// Settings root recorded by every program's start-up; nothing is stored under it.
constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";

}  // namespace qhn::shell
