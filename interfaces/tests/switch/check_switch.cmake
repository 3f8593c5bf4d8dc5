# Builds the fake maker's library (maker/), then the program (program/) with
# QHN_DEVICE_CONTROL_LIBRARY empty, where the stand-in answers version 1.1, and naming the fake,
# which answers 77.3; runs the program each time. Arguments: PROJECT_ROOT, WORK_DIR, GENERATOR,
# C_COMPILER, and for a cross build TOOLCHAIN and, to run the program, EMULATOR.
set(here ${CMAKE_CURRENT_LIST_DIR})
set(configure_options -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER}
    -DCMAKE_BUILD_TYPE=Release -DPROJECT_ROOT=${PROJECT_ROOT})
if(TOOLCHAIN)
    list(APPEND configure_options -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()

function(run_step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(failed)
        message(FATAL_ERROR "failed: ${ARGN}\n${out}")
    endif()
    set(step_output "${out}" PARENT_SCOPE)
endfunction()

# Configures the program with the library variable set to <library>, builds and runs it, and
# fails unless it prints <version>.
function(expect_version library version)
    run_step(${CMAKE_COMMAND} -S ${here}/program -B ${WORK_DIR}/program ${configure_options}
             -DQHN_DEVICE_CONTROL_LIBRARY=${library})
    run_step(${CMAKE_COMMAND} --build ${WORK_DIR}/program)
    if(TOOLCHAIN AND NOT EMULATOR)
        message(STATUS "built with '${library}'; not run (no emulator)")
        return()
    endif()
    file(READ ${WORK_DIR}/program/program.txt program)
    run_step(${EMULATOR} ${program})
    if(NOT step_output MATCHES "version ${version}\r?\n")
        message(FATAL_ERROR "with '${library}' expected version ${version}, got:\n${step_output}")
    endif()
    message(STATUS "with '${library}': version ${version}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
run_step(${CMAKE_COMMAND} -S ${here}/maker -B ${WORK_DIR}/maker ${configure_options})
run_step(${CMAKE_COMMAND} --build ${WORK_DIR}/maker)
file(READ ${WORK_DIR}/maker/library.txt maker_files)
list(GET maker_files 0 link_file)
list(GET maker_files 1 runtime_file)

expect_version("" 1.1)
# Windows finds a DLL beside the program.
if(TOOLCHAIN)
    file(COPY ${runtime_file} DESTINATION ${WORK_DIR}/program/bin)
endif()
expect_version(${link_file} 77.3)
