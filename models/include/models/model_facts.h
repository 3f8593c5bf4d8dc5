#pragma once

#include <cstdint>

namespace qhn::models {

// A model of the suite; its values and names come from the model list (model_registry.h).
enum class Model : int;

// What one model is.
struct ModelFacts {
    const char* name;        // "QHN6958"
    const char* mcuTag;      // the five characters its MCU images' version begins with
    uint32_t mcuFlashBytes;  // its MCU flash, a build setting: larger images are refused
    const char* canLayout;   // the CAN update utility's layout variant it is shown with
};

// The kinds of window program a model can have.
enum class ProgramKind { kDeviceUtility, kCanUpdateUtility, kMcuUpdateUtility };

// What the dialog shell shows for one program: captions, About texts and its system-menu entry.
struct ProgramInfo {
    ProgramKind kind;
    Model model;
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

}  // namespace qhn::models
