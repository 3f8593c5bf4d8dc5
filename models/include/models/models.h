#pragma once

#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "models/model_registry.h"

namespace qhn::models {

constexpr const ModelFacts& modelFacts(Model model) { return kModels[static_cast<int>(model)]; }

constexpr const ProgramInfo& programInfo(Program program) {
    return kPrograms[static_cast<int>(program)];
}

// The model of that name, or nullptr.
constexpr const ModelFacts* findModel(std::string_view name) {
    for (const ModelFacts& facts : kModels) {
        if (name == facts.name) return &facts;
    }
    return nullptr;
}

// The model's program of that kind. Asking for one the model lacks is a build error in a
// constant expression and ends the program otherwise.
constexpr Program programOf(ProgramKind kind, Model model) {
    for (std::size_t i = 0; i < std::size(kPrograms); ++i) {
        if (kPrograms[i].kind == kind && kPrograms[i].model == model)
            return static_cast<Program>(i);
    }
    std::abort();
}

// The model of the computer with the device control library, which the device utility serves.
constexpr const ModelFacts& deviceUtilityModel() {
    for (const ProgramInfo& program : kPrograms) {
        if (program.kind == ProgramKind::kDeviceUtility) return modelFacts(program.model);
    }
    std::abort();
}

// What the code relies on: names and MCU tags tell the models apart, and every model has both
// update utilities.
constexpr bool modelsAreApart() {
    for (std::size_t i = 0; i < std::size(kModels); ++i) {
        for (std::size_t j = i + 1; j < std::size(kModels); ++j) {
            if (std::string_view(kModels[i].name) == kModels[j].name ||
                std::string_view(kModels[i].mcuTag) == kModels[j].mcuTag) {
                return false;
            }
        }
    }
    return true;
}
static_assert(modelsAreApart(), "two models of the model list share a name or an MCU tag");

constexpr bool hasProgram(ProgramKind kind, Model model) {
    for (const ProgramInfo& program : kPrograms) {
        if (program.kind == kind && program.model == model) return true;
    }
    return false;
}

constexpr bool everyModelHasBothUpdateUtilities() {
    for (std::size_t i = 0; i < std::size(kModels); ++i) {
        const Model model = static_cast<Model>(i);
        if (!hasProgram(ProgramKind::kMcuUpdateUtility, model) ||
            !hasProgram(ProgramKind::kCanUpdateUtility, model)) {
            return false;
        }
    }
    return true;
}
static_assert(everyModelHasBothUpdateUtilities(),
              "a model of the model list lacks its MCU or CAN update utility");

constexpr int deviceUtilities() {
    int count = 0;
    for (const ProgramInfo& program : kPrograms)
        count += program.kind == ProgramKind::kDeviceUtility;
    return count;
}
static_assert(deviceUtilities() == 1, "one model of the model list has the device utility");

}  // namespace qhn::models
