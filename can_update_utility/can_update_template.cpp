#include "can_update_template.h"

#include <optional>
#include <string_view>

#include "models/models.h"

namespace qhn::can_utility {

namespace {

using ui::ControlKind;
using ui::Style;

// Where a control sits in one build, in dialog units.
struct Placement {
    // Empty for controls without a fixed text, such as edits and progress bars.
    const char* text;
    int x;
    int y;
    int width;
    int height;
};

// One control with its placement in each layout variant; a variant without the control has
// none.
struct LayoutRow {
    // A ControlId, or -1 for labels and frames that the program never addresses; several rows may
    // share -1.
    int id;
    ControlKind kind;
    std::uint32_t style;
    // std::nullopt leaves the control out of this build. The group boxes use it: QHN5876 has one
    // frame, "Update MCU", where QHN6958 has two, "Update File" and "Update Progress".
    std::optional<Placement> qhn5876;
    std::optional<Placement> qhn6958;
};

constexpr std::uint32_t kReadOnlyEdit = Style::ReadOnly | Style::AutoHScroll | Style::Border;
// DropDown also lets the user type into the box, so it can hold text with no item selected;
// OnConnect treats that as CAN1.
constexpr std::uint32_t kChannelStyle = Style::DropDown | Style::VScroll;
// The progress labels' size is not fixed by the layout; they end just left of the bars.
constexpr int kLabelWidth = 62;
// With the labels starting at x 12, the width above ends them at 74, two units before the bars at
// 76.
constexpr int kLabelHeight = 8;

// Group boxes precede the controls they frame, so that those are drawn over them.
// clang-format off
const LayoutRow kLayout[] = {
    // id, kind, style; QHN5876 placement; QHN6958 placement (text, x, y, width, height)
    {kChannelCombo, ControlKind::ComboBox, kChannelStyle,
     Placement{"", 7, 11, 38, 418}, Placement{"", 7, 11, 42, 418}},
    {kConnectButton, ControlKind::PushButton, Style::None,
     Placement{"Connect", 53, 7, 48, 21}, Placement{"Connect", 56, 7, 48, 21}},
    {kDisconnectButton, ControlKind::PushButton, Style::None,
     Placement{"Disconnect", 105, 7, 48, 21}, Placement{"Disconnect", 108, 7, 48, 21}},
    {-1, ControlKind::GroupBox, Style::None,
     Placement{"Update MCU", 7, 31, 325, 98}, std::nullopt},
    {-1, ControlKind::GroupBox, Style::None,
     std::nullopt, Placement{"Update File", 7, 31, 325, 52}},
    {-1, ControlKind::GroupBox, Style::None,
     std::nullopt, Placement{"Update Progress", 7, 87, 325, 65}},
    {kLibraryVersionEdit, ControlKind::Edit, kReadOnlyEdit,
     Placement{"", 267, 62, 59, 14}, Placement{"", 273, 11, 59, 14}},
    {-1, ControlKind::Static, Style::None,
     Placement{"File Name : ", 12, 46, 38, 8}, Placement{"File Name : ", 12, 46, 38, 8}},
    {kImagePathEdit, ControlKind::Edit, kReadOnlyEdit,
     Placement{"", 52, 44, 244, 12}, Placement{"", 52, 44, 221, 12}},
    {kLoadButton, ControlKind::PushButton, Style::None,
     Placement{"...", 301, 44, 25, 12}, Placement{"Load File", 279, 41, 47, 37}},
    {-1, ControlKind::Static, Style::None,
     Placement{"Version : ", 12, 64, 31, 8}, Placement{"Version : ", 12, 64, 31, 8}},
    {kImageVersionEdit, ControlKind::Edit, kReadOnlyEdit,
     Placement{"", 52, 62, 63, 12}, Placement{"", 52, 62, 63, 12}},
    {-1, ControlKind::Static, Style::None,
     Placement{"Erase Flash : ", 12, 84, kLabelWidth, kLabelHeight},
     Placement{"Erase Flash : ", 12, 103, kLabelWidth, kLabelHeight}},
    {kEraseBar, ControlKind::ProgressBar, Style::None,
     Placement{"", 76, 85, 160, 6}, Placement{"", 76, 104, 169, 6}},
    {kEraseLabel, ControlKind::Static, Style::None,
     Placement{"0%", 243, 84, 24, 8}, Placement{"0%", 249, 103, 24, 8}},
    {-1, ControlKind::Static, Style::None,
     Placement{"Update Progress : ", 12, 99, kLabelWidth, kLabelHeight},
     Placement{"Update Progress : ", 12, 118, kLabelWidth, kLabelHeight}},
    {kWriteBar, ControlKind::ProgressBar, Style::None,
     Placement{"", 76, 100, 160, 6}, Placement{"", 76, 119, 169, 6}},
    {kWriteLabel, ControlKind::Static, Style::None,
     Placement{"0%", 243, 99, 24, 8}, Placement{"0%", 249, 118, 24, 8}},
    {-1, ControlKind::Static, Style::None,
     Placement{"Check Progress : ", 12, 113, kLabelWidth, kLabelHeight},
     Placement{"Check Progress : ", 12, 132, kLabelWidth, kLabelHeight}},
    {kVerifyBar, ControlKind::ProgressBar, Style::None,
     Placement{"", 76, 115, 160, 6}, Placement{"", 76, 134, 169, 6}},
    {kVerifyLabel, ControlKind::Static, Style::None,
     Placement{"0%", 243, 114, 24, 8}, Placement{"0%", 249, 133, 24, 8}},
    {kUpdateButton, ControlKind::PushButton, Style::None,
     Placement{"Update", 270, 86, 54, 37}, Placement{"Update", 279, 105, 47, 37}},
};
// clang-format on

// A layout variant, which models name in the model list: its column of kLayout and the dialog's
// size in dialog units.
struct LayoutVariant {
    std::string_view name;
    std::optional<Placement> LayoutRow::*placement;
    int width;
    int height;
};

constexpr LayoutVariant kVariants[] = {
    {"QHN5876", &LayoutRow::qhn5876, 344, 137},
    {"QHN6958", &LayoutRow::qhn6958, 339, 158},
};

constexpr const LayoutVariant* findVariant(std::string_view name) {
    for (const LayoutVariant& variant : kVariants) {
        if (variant.name == name) return &variant;
    }
    return nullptr;
}

constexpr bool everyModelHasALayout() {
    for (const models::ModelFacts& model : models::kModels) {
        if (findVariant(model.canLayout) == nullptr) return false;
    }
    return true;
}
static_assert(everyModelHasALayout(),
              "a model of the model list names a CAN layout variant that has no placements here");

}  // namespace

ui::DialogTemplate canUpdateTemplate(Model model) {
    const LayoutVariant& layout = *findVariant(models::modelFacts(model).canLayout);
    ui::DialogTemplate result{102,
                              shell::programInfo(utilityBuild(model).program).mainCaption,
                              layout.width,
                              layout.height,
                              "MS Shell Dlg",
                              8,
                              ui::DialogStyle::Caption | ui::DialogStyle::SystemMenu |
                                  ui::DialogStyle::MinimizeBox | ui::DialogStyle::ModalFrame |
                                  ui::DialogStyle::AppWindow,
                              {}};
    for (const LayoutRow& row : kLayout) {
        const std::optional<Placement>& place = row.*layout.placement;
        if (place) {
            result.controls.push_back({row.id, row.kind, place->text, place->x, place->y,
                                       place->width, place->height, row.style});
        }
    }
    return result;
}

}  // namespace qhn::can_utility
