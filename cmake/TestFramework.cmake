# GoogleTest: the system's package on Linux; for a cross build, built from Debian's source
# package (googletest) with the cross compiler, before the project's warning flags apply.
if(CMAKE_CROSSCOMPILING)
    set(QHN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
    if(NOT EXISTS ${QHN_GOOGLETEST_SOURCE}/CMakeLists.txt)
        message(FATAL_ERROR "No GoogleTest sources in ${QHN_GOOGLETEST_SOURCE}: "
                            "install Debian's googletest package (scripts/deps.sh windows)")
    endif()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${QHN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(target gtest gtest_main gmock gmock_main)
        if(NOT TARGET GTest::${target})
            add_library(GTest::${target} ALIAS ${target})
        endif()
    endforeach()
else()
    find_package(GTest REQUIRED)
endif()

include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
    # Listing a test program's tests runs it under the emulator (Wine), whose start alone can take
    # longer than the default 5 s on a busy machine.
    function(gtest_discover_tests target)
        _gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARGN})
    endfunction()
endif()
