# qhn_declared_functions(<out> <header dir> <macro>)
#
# The names of the functions that the headers in <header dir> declare with the export macro
# <macro> at the start of a line, sorted. Also used by check_exports.cmake.
function(qhn_declared_functions out header_dir macro)
    set(names)
    file(GLOB headers ${header_dir}/*.h)
    set(pattern "\n${macro} [^;(]*[ *]([A-Za-z0-9_]+)\\(")
    foreach(header IN LISTS headers)
        file(READ ${header} text)
        string(REGEX MATCHALL "${pattern}" declarations "${text}")
        foreach(declaration IN LISTS declarations)
            string(REGEX REPLACE "${pattern}" "\\1" name "${declaration}")
            list(APPEND names ${name})
        endforeach()
    endforeach()
    list(SORT names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# qhn_add_c_library(<name> SOURCES <source>... [EXPORTS <function>...]
#                   API_MACRO <macro> HEADER_DIR <dir>)
#
# A shared C library that exports exactly the listed functions, under their plain names: a
# linker version script on Linux, a module-definition (.def) file on Windows. Without EXPORTS it
# exports every function that the headers in HEADER_DIR declare with API_MACRO, and CMake
# configures again when those headers change. The library file carries no "lib" prefix on
# Windows, where programs load it by its bare name. A test, <name>_exports_only, checks the
# built library's export table against the functions that the headers in HEADER_DIR declare
# with API_MACRO.
function(qhn_add_c_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "API_MACRO;HEADER_DIR" "SOURCES;EXPORTS")
    if(NOT arg_SOURCES OR NOT arg_API_MACRO OR NOT arg_HEADER_DIR)
        message(FATAL_ERROR "qhn_add_c_library(${name}) needs SOURCES, API_MACRO and HEADER_DIR")
    endif()
    if(NOT arg_EXPORTS)
        qhn_declared_functions(arg_EXPORTS ${arg_HEADER_DIR} ${arg_API_MACRO})
        file(GLOB headers ${arg_HEADER_DIR}/*.h)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
        if(NOT arg_EXPORTS)
            message(FATAL_ERROR "no function declared with ${arg_API_MACRO} in ${arg_HEADER_DIR}")
        endif()
    endif()
    add_library(${name} SHARED ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES
        C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    list(JOIN arg_EXPORTS "\n" export_lines)
    if(WIN32)
        set(definitions ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
        file(CONFIGURE OUTPUT ${definitions} CONTENT "EXPORTS\n${export_lines}\n")
        target_sources(${name} PRIVATE ${definitions})
        set_target_properties(${name} PROPERTIES PREFIX "")
        set(lister -DOBJDUMP=${CMAKE_OBJDUMP})
    else()
        list(JOIN arg_EXPORTS ";\n        " global_lines)
        set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
        file(CONFIGURE OUTPUT ${script}
             CONTENT "{\n    global:\n        ${global_lines};\n    local:\n        *;\n};\n")
        target_link_options(${name} PRIVATE "LINKER:--version-script=${script}")
        set_target_properties(${name} PROPERTIES LINK_DEPENDS ${script})
        set(lister -DNM=${CMAKE_NM})
    endif()
    add_test(NAME ${name}_exports_only
        COMMAND ${CMAKE_COMMAND} ${lister} -DLIBRARY=$<TARGET_FILE:${name}>
                -DAPI_MACRO=${arg_API_MACRO} -DHEADER_DIR=${arg_HEADER_DIR}
                -P ${PROJECT_SOURCE_DIR}/cmake/check_exports.cmake)
endfunction()
