# qhn_declared_functions(<out> <header dirs> <macro>)
#
# The names of the functions that the headers in <header dirs> (a list) declare with the export
# macro <macro> at the start of a line, sorted. Also used by check_exports.cmake.
function(qhn_declared_functions out header_dirs macro)
    set(names)
    qhn_headers_in(headers "${header_dirs}")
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

# qhn_headers_in(<out> <dirs>): the .h files directly in each of <dirs>.
function(qhn_headers_in out dirs)
    set(headers)
    foreach(dir IN LISTS dirs)
        file(GLOB in_dir ${dir}/*.h)
        list(APPEND headers ${in_dir})
    endforeach()
    set(${out} ${headers} PARENT_SCOPE)
endfunction()

# qhn_add_exports_test(<test> <library> API_MACRO <macro> HEADER_DIRS <dir>...)
# qhn_add_exports_test(<test> <library> EXPECTED <function>...)
#
# A test that fails unless the built <library> exports exactly the functions that the headers in
# HEADER_DIRS declare with API_MACRO, or exactly the EXPECTED ones (check_exports.cmake).
function(qhn_add_exports_test test library)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "API_MACRO" "HEADER_DIRS;EXPECTED")
    if(WIN32)
        set(lister -DOBJDUMP=${CMAKE_OBJDUMP})
    else()
        set(lister -DNM=${CMAKE_NM})
    endif()
    # Lists travel as one argument each, their separators written out at generation.
    if(arg_EXPECTED)
        string(REPLACE ";" "$<SEMICOLON>" expected "${arg_EXPECTED}")
        set(compared_with -DEXPECTED=${expected})
    else()
        string(REPLACE ";" "$<SEMICOLON>" header_dirs "${arg_HEADER_DIRS}")
        set(compared_with -DAPI_MACRO=${arg_API_MACRO} -DHEADER_DIRS=${header_dirs})
    endif()
    add_test(NAME ${test}
        COMMAND ${CMAKE_COMMAND} ${lister} -DLIBRARY=$<TARGET_FILE:${library}> ${compared_with}
                -P ${PROJECT_SOURCE_DIR}/cmake/check_exports.cmake)
endfunction()

# qhn_add_c_library(<name> SOURCES <source>... API_MACRO <macro> HEADER_DIRS <dir>...)
#
# A shared C library that exports exactly the functions that the headers in HEADER_DIRS declare
# with API_MACRO, under their plain names: a linker version script on Linux, a
# module-definition (.def) file on Windows. CMake configures again when those headers change.
# The library file carries no "lib" prefix on Windows, where programs load it by its bare name.
# A test, <name>_exports_only, checks the built library's export table against those functions.
function(qhn_add_c_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "API_MACRO" "SOURCES;HEADER_DIRS")
    if(NOT arg_SOURCES OR NOT arg_API_MACRO OR NOT arg_HEADER_DIRS)
        message(FATAL_ERROR "qhn_add_c_library(${name}) needs SOURCES, API_MACRO and HEADER_DIRS")
    endif()
    qhn_declared_functions(exports "${arg_HEADER_DIRS}" ${arg_API_MACRO})
    qhn_headers_in(headers "${arg_HEADER_DIRS}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${headers})
    if(NOT exports)
        message(FATAL_ERROR "no function declared with ${arg_API_MACRO} in ${arg_HEADER_DIRS}")
    endif()
    add_library(${name} SHARED ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES
        C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    list(JOIN exports "\n" export_lines)
    if(WIN32)
        set(definitions ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
        file(CONFIGURE OUTPUT ${definitions} CONTENT "EXPORTS\n${export_lines}\n")
        target_sources(${name} PRIVATE ${definitions})
        set_target_properties(${name} PROPERTIES PREFIX "")
    else()
        list(JOIN exports ";\n        " global_lines)
        set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
        file(CONFIGURE OUTPUT ${script}
             CONTENT "{\n    global:\n        ${global_lines};\n    local:\n        *;\n};\n")
        target_link_options(${name} PRIVATE "LINKER:--version-script=${script}")
        set_target_properties(${name} PROPERTIES LINK_DEPENDS ${script})
    endif()
    qhn_add_exports_test(${name}_exports_only ${name}
        API_MACRO ${arg_API_MACRO} HEADER_DIRS ${arg_HEADER_DIRS})
endfunction()
