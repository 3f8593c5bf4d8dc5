# Fails unless the Windows program PROGRAM carries the resources qhn_add_program_resources gives
# it: icon 128, the version resource VERSION naming NAME with the file description DESCRIPTION,
# and one application manifest asking for the common controls version 6, run as invoker, and for
# no code page of its own (the program's narrow texts are in the system's ANSI code page). The
# resources are listed with windres; the manifest's text is read from the file itself. Run as:
#   cmake -DWINDRES=x86_64-w64-mingw32-windres -DPROGRAM=x.exe -DNAME=x -DDESCRIPTION=...
#         -DVERSION=1.2.3.4 -P check_program_resources.cmake
execute_process(COMMAND ${WINDRES} -i ${PROGRAM} -O rc
    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${WINDRES} cannot list the resources of ${PROGRAM}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/version_resource_faults.cmake)
qhn_version_resource_faults(missing "${listing}" ${VERSION})
foreach(expected
        "\n128 14 /\\* RT_GROUP_ICON \\*/"
        "VALUE \"FileDescription\", \"${DESCRIPTION}\"\n"
        "VALUE \"InternalName\", \"${NAME}\"\n"
        "VALUE \"OriginalFilename\", \"${NAME}\\.exe\"\n"
        "VALUE \"ProductName\", \"${NAME}\"\n"
        "\n1 24 /\\* RT_MANIFEST \\*/")
    if(NOT listing MATCHES "${expected}")
        list(APPEND missing "${expected}")
    endif()
endforeach()
string(REGEX MATCHALL "RT_MANIFEST" manifests "${listing}")
list(LENGTH manifests manifest_count)
if(NOT manifest_count EQUAL 1)
    list(APPEND missing "exactly one manifest (found ${manifest_count})")
endif()

file(STRINGS ${PROGRAM} manifest_lines REGEX "Common-Controls|requestedExecutionLevel|activeCodePage")
foreach(expected "name=\"Microsoft\\.Windows\\.Common-Controls\" version=\"6\\.0\\.0\\.0\""
                 "level=\"asInvoker\"")
    if(NOT manifest_lines MATCHES "${expected}")
        list(APPEND missing "manifest: ${expected}")
    endif()
endforeach()
if(manifest_lines MATCHES "activeCodePage")
    list(APPEND missing "a manifest that asks for no code page of its own")
endif()

if(missing)
    list(JOIN missing "\n" missing_lines)
    message(FATAL_ERROR "${PROGRAM} lacks:\n${missing_lines}\nIts resources:\n${listing}")
endif()
message(STATUS "${NAME}: icon 128, version ${VERSION} and the manifest present")
