# Fails unless the shared library LIBRARY exports exactly the functions that the headers in the
# directories HEADER_DIRS (a list) declare with the export macro API_MACRO at the start of a
# line, or, given EXPECTED (a list of names), exactly those; and nothing else.
# The export table is read with nm (an ELF library's dynamic symbols) or with objdump (a
# Windows DLL's export name table). Run as one of:
#   cmake -DNM=nm -DLIBRARY=lib.so -DAPI_MACRO=X_API -DHEADER_DIRS=include -P check_exports.cmake
#   cmake -DNM=nm -DLIBRARY=lib.so "-DEXPECTED=X_Open;X_Close" -P check_exports.cmake
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DLIBRARY=x.dll ... -P check_exports.cmake
include(${CMAKE_CURRENT_LIST_DIR}/CLibrary.cmake)
if(EXPECTED)
    set(expected ${EXPECTED})
    list(SORT expected)
else()
    qhn_declared_functions(expected "${HEADER_DIRS}" ${API_MACRO})
    if(NOT expected)
        message(FATAL_ERROR "no function declared with ${API_MACRO} in ${HEADER_DIRS}")
    endif()
endif()

if(OBJDUMP)
    execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
    endif()
    # The name table lists one "[ordinal] name" line per export, up to the next blank line.
    if(NOT listing MATCHES "\\[Ordinal/Name Pointer\\] Table\n(([^\n]+\n)*)")
        message(FATAL_ERROR "no export name table in ${LIBRARY}")
    endif()
    string(REGEX MATCHALL "[^\n]+" lines "${CMAKE_MATCH_1}")
    set(entry "^[ \t]*\\[ *[0-9]+\\] ([A-Za-z0-9_]+)$")
else()
    execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
        OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
    endif()
    string(REGEX MATCHALL "[^\n]+" lines "${listing}")
    set(entry " T ([A-Za-z0-9_]+)$")
endif()
set(names)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "${entry}")
        message(FATAL_ERROR "unexpected symbol in ${LIBRARY}: ${line}")
    endif()
    list(APPEND names ${CMAKE_MATCH_1})
endforeach()
list(SORT names)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "${LIBRARY} exports:\n${names}\nexpected:\n${expected}")
endif()
list(LENGTH names count)
message(STATUS "${count} functions exported as expected")
