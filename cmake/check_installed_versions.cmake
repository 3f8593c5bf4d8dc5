# Fails unless every program and DLL that the Windows packages carry has a version resource with
# the suite's version VERSION and a file description: installs each of COMPONENTS (the models)
# from BUILD_DIR into its own folder under PREFIX, as cpack and the MSIs do, and lists the
# resources of every .exe and .dll there with windres. Run as:
#   cmake -DBUILD_DIR=build-windows -DPREFIX=dir "-DCOMPONENTS=QHN5876;QHN6958"
#         -DWINDRES=x86_64-w64-mingw32-windres -DVERSION=1.2.3.4 -P check_installed_versions.cmake
include(${CMAKE_CURRENT_LIST_DIR}/version_resource_faults.cmake)

set(faults)
set(checked 0)
foreach(component IN LISTS COMPONENTS)
    set(prefix ${PREFIX}/${component})
    file(REMOVE_RECURSE ${prefix})
    execute_process(
        COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component ${component} --prefix ${prefix}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE binaries ${prefix}/*.exe ${prefix}/*.dll)
    if(NOT binaries)
        list(APPEND faults "${component}: no program or DLL installed")
    endif()
    foreach(binary IN LISTS binaries)
        math(EXPR checked "${checked} + 1")
        file(RELATIVE_PATH shown ${PREFIX} ${binary})
        execute_process(COMMAND ${WINDRES} -i ${binary} -O rc
            OUTPUT_VARIABLE listing ERROR_VARIABLE error RESULT_VARIABLE failed
            ERROR_STRIP_TRAILING_WHITESPACE)
        if(failed)
            # windres fails on a file without resources.
            list(APPEND faults "${shown}: no resources (${error})")
            continue()
        endif()
        qhn_version_resource_faults(missing "${listing}" ${VERSION})
        if(NOT listing MATCHES "VALUE \"FileDescription\", \"[^\"]+\"")
            list(APPEND missing "a FileDescription")
        endif()
        foreach(fault IN LISTS missing)
            list(APPEND faults "${shown} lacks: ${fault}")
        endforeach()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n" fault_lines)
    message(FATAL_ERROR "${fault_lines}")
endif()
message(STATUS "${checked} programs and DLLs carry version ${VERSION}")
