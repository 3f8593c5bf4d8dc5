# qhn_outside_library(<name> API <interface target> STAND_IN <stand-in target>
#                     LIBRARY_VARIABLE <cache variable> IMPORT_MACRO <macro>)
#
# The implementation of a library that lies outside the system, as the target <name> for
# programs to link: the interface target (its header) plus one shared library. That library is
# the stand-in unless the cache variable <cache variable> names the maker's library, which makes
# a hardware build without an edit to any program. The variable takes the shared library on
# Linux (lib<name>.so; the programs then look it up by name at run time), and on Windows its
# import library, or the DLL itself, which the GNU linker links directly.
#
# Only the stand-in's library file comes along, not its usage requirements: its control API for
# tests stays off the programs' include path. <macro> marks the interface's functions as
# imported from a DLL. The global property QHN_STAND_INS_LINKED lists the stand-ins in use.
function(qhn_outside_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "API;STAND_IN;LIBRARY_VARIABLE;IMPORT_MACRO" "")
    if(NOT arg_API OR NOT arg_STAND_IN OR NOT arg_LIBRARY_VARIABLE OR NOT arg_IMPORT_MACRO)
        message(FATAL_ERROR
            "qhn_outside_library(${name}) needs API, STAND_IN, LIBRARY_VARIABLE and IMPORT_MACRO")
    endif()
    set(${arg_LIBRARY_VARIABLE} "" CACHE FILEPATH
        "The maker's library behind ${name} for a hardware build; empty: the stand-in ${arg_STAND_IN}")
    set(library ${${arg_LIBRARY_VARIABLE}})

    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_API})
    target_compile_definitions(${name} INTERFACE ${arg_IMPORT_MACRO})
    if(NOT library)
        target_link_libraries(${name} INTERFACE $<LINK_ONLY:${arg_STAND_IN}>)
        set_property(GLOBAL APPEND PROPERTY QHN_STAND_INS_LINKED ${arg_STAND_IN})
        return()
    endif()
    if(NOT EXISTS ${library})
        message(FATAL_ERROR "${arg_LIBRARY_VARIABLE}: no such file: ${library}")
    endif()
    set(maker ${name}_maker)
    add_library(${maker} SHARED IMPORTED GLOBAL)
    if(WIN32)
        set_target_properties(${maker} PROPERTIES IMPORTED_IMPLIB ${library})
        if(library MATCHES "\\.[dD][lL][lL]$")
            set_target_properties(${maker} PROPERTIES IMPORTED_LOCATION ${library})
        endif()
    else()
        # Linked by name, so the programs do not record the build machine's path.
        set_target_properties(${maker} PROPERTIES IMPORTED_LOCATION ${library} IMPORTED_NO_SONAME ON)
    endif()
    target_link_libraries(${name} INTERFACE ${maker})
    message(STATUS "${name}: ${library}")
endfunction()
