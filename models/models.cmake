# The models of the suite, read from models.json, the one list of them. Included by the top
# CMakeLists.txt before any component, it sets for every CMake file:
#   QHN_MODELS                    the model names, in the list's order ("QHN5876;QHN6958")
#   QHN_COMMAND_LINE_DEFAULT      the model the plain-named command-line tools serve
#   <model>_MCU_TAG               the five characters an MCU image's version begins with
#   <model>_MCU_FLASH_BYTES       the MCU flash size (a cache variable: a build setting, since
#                                 the bootloader does not report it; models.json gives the default)
#   <model>_CAN_LAYOUT            the CAN update utility's layout variant
#   <model>_PROGRAMS              the model's window programs (QHN5876_MCU_Update_Utility, ...)
#   <program>_CAPTION             a program's main caption
#   <model>_MCU_CLI, <model>_CAN_CLI  the command-line updates built for the model's libraries:
#                                 qhn-mcu-update and qhn-can-update for the default model,
#                                 qhn-mcu-update-<model> and qhn-can-update-<model> for the others
# and the target qhn_models, whose header models/model_registry.h holds the same as C++ data
# (models/models.h looks it up).
set(registry_file ${CMAKE_CURRENT_LIST_DIR}/models.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${registry_file})
file(READ ${registry_file} registry)

# qhn_registry_text(<out> <default> <json path>...): a text of the list, or <default> when the
# list leaves it out. Texts become C++ string literals, so quotes and backslashes are refused.
function(qhn_registry_text out default)
    string(JSON value ERROR_VARIABLE missing GET "${registry}" ${ARGN})
    if(missing)
        set(value "${default}")
    endif()
    if(value MATCHES "[\"\\\\]")
        message(FATAL_ERROR "models.json: ${ARGN}: no quotes or backslashes in a text")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The window programs a model can have: the registry's key, the file name's suffix after the
# model's name, and the program kind in C++.
set(qhn_program_kinds
    "mcu_update_utility|_MCU_Update_Utility|kMcuUpdateUtility"
    "can_update_utility|_CAN_Update_Utility|kCanUpdateUtility"
    "device_utility|_Utility|kDeviceUtility")

set(QHN_MODELS)
set(model_enum)
set(model_rows)
set(program_enum)
set(program_rows)
set(model_macro)
string(JSON model_count LENGTH "${registry}" models)
math(EXPR last_model "${model_count} - 1")
foreach(index RANGE ${last_model})
    qhn_registry_text(model "" models ${index} name)
    if(NOT model MATCHES "^QHN[0-9]+$")
        message(FATAL_ERROR "models.json: model ${index}: a name is QHN and digits, not '${model}'")
    endif()
    list(APPEND QHN_MODELS ${model})
    qhn_registry_text(${model}_MCU_TAG "" models ${index} mcu_tag)
    if(NOT ${model}_MCU_TAG MATCHES "^[A-Z0-9]....$")
        message(FATAL_ERROR "models.json: ${model}: mcu_tag must be five characters")
    endif()
    qhn_registry_text(flash_default "" models ${index} mcu_flash_bytes)
    # Checked against the image size limit by mcu_protocol/.
    set(${model}_MCU_FLASH_BYTES ${flash_default} CACHE STRING
        "Size of the ${model}'s MCU flash in bytes; larger images are refused before the erase")
    if(NOT ${model}_MCU_FLASH_BYTES MATCHES "^[1-9][0-9]*$")
        message(FATAL_ERROR "${model}_MCU_FLASH_BYTES must be a number of bytes")
    endif()
    qhn_registry_text(${model}_CAN_LAYOUT "" models ${index} can_layout)
    string(APPEND model_enum "    k${model},\n")
    string(APPEND model_rows "    {\"${model}\", \"${${model}_MCU_TAG}\", "
                             "${${model}_MCU_FLASH_BYTES}u, \"${${model}_CAN_LAYOUT}\"},\n")
    string(APPEND model_macro " X(${model})")

    set(${model}_PROGRAMS)
    foreach(kind IN LISTS qhn_program_kinds)
        string(REPLACE "|" ";" kind "${kind}")
        list(GET kind 0 key)
        list(GET kind 1 suffix)
        list(GET kind 2 cxx_kind)
        string(JSON program_entry ERROR_VARIABLE absent GET "${registry}" models ${index} ${key})
        if(absent)
            continue()
        endif()
        set(program ${model}${suffix})
        list(APPEND ${model}_PROGRAMS ${program})
        qhn_registry_text(${program}_CAPTION ${program} models ${index} ${key} caption)
        qhn_registry_text(product ${program} models ${index} ${key} product)
        qhn_registry_text(version
            "${CMAKE_PROJECT_VERSION_MAJOR}.${CMAKE_PROJECT_VERSION_MINOR}"
            models ${index} ${key} version)
        qhn_registry_text(date "" models ${index} ${key} date)
        string(APPEND program_enum "    k${program},\n")
        string(APPEND program_rows "    {ProgramKind::${cxx_kind}, Model::k${model}, "
                                   "\"${program}\", \"C${program}App\", \"C${program}Dlg\", "
                                   "\"${${program}_CAPTION}\", \"About ${${program}_CAPTION}\", "
                                   "\"${product}\", \"${version}\", \"${date}\", "
                                   "\"&About ${program}...\"},\n")
    endforeach()
endforeach()
qhn_registry_text(QHN_COMMAND_LINE_DEFAULT "" command_line_default)
if(NOT QHN_COMMAND_LINE_DEFAULT IN_LIST QHN_MODELS)
    message(FATAL_ERROR "models.json: command_line_default names no model of the list")
endif()
foreach(model IN LISTS QHN_MODELS)
    set(${model}_MCU_CLI qhn-mcu-update-${model})
    set(${model}_CAN_CLI qhn-can-update-${model})
endforeach()
set(${QHN_COMMAND_LINE_DEFAULT}_MCU_CLI qhn-mcu-update)
set(${QHN_COMMAND_LINE_DEFAULT}_CAN_CLI qhn-can-update)

configure_file(${CMAKE_CURRENT_LIST_DIR}/model_registry.h.in
               ${CMAKE_BINARY_DIR}/generated/models/include/models/model_registry.h @ONLY)
add_library(qhn_models INTERFACE)
target_include_directories(qhn_models INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include
                                                ${CMAKE_BINARY_DIR}/generated/models/include)
