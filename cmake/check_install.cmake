# Installs the build tree BUILD_DIR into a fresh PREFIX and fails unless the only header
# installed is include/mcu_update/mcu_update.h, every library lies in the suite's folder LIBDIR
# (relative to PREFIX), every program in bin/ finds every shared library it needs (ldd) and,
# with MAN_PAGES on, has its gzipped manual page in share/man/man1/.
# Run as: cmake -DBUILD_DIR=build -DPREFIX=/tmp/x -DLIBDIR=lib/qhn-service-tools -DMAN_PAGES=ON
#         -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "installing ${BUILD_DIR} into ${PREFIX} failed")
endif()

file(GLOB_RECURSE headers RELATIVE ${PREFIX} ${PREFIX}/*.h ${PREFIX}/*.hpp)
if(NOT headers STREQUAL "include/mcu_update/mcu_update.h")
    message(FATAL_ERROR "installed headers: ${headers}; expected include/mcu_update/mcu_update.h")
endif()

file(GLOB_RECURSE libraries RELATIVE ${PREFIX} ${PREFIX}/*.so)
foreach(library IN LISTS libraries)
    string(FIND ${library} "${LIBDIR}/" at)
    if(NOT at EQUAL 0)
        message(FATAL_ERROR "${library} lies outside the suite's library folder ${LIBDIR}")
    endif()
endforeach()

file(GLOB programs ${PREFIX}/bin/*)
foreach(program IN LISTS programs)
    execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE needed RESULT_VARIABLE failed)
    if(failed OR needed MATCHES "not found")
        message(FATAL_ERROR "${program} misses a library:\n${needed}")
    endif()
    get_filename_component(name ${program} NAME)
    if(MAN_PAGES AND NOT EXISTS ${PREFIX}/share/man/man1/${name}.1.gz)
        message(FATAL_ERROR "${name} has no manual page share/man/man1/${name}.1.gz")
    endif()
endforeach()
list(LENGTH programs count)
message(STATUS "${count} programs find their libraries; one header installed")
