# The Windows build of qhn-device against the stand-in DLL beside it (under Wine when EMULATOR
# names it): export a profile, edit it as in Notepad, apply it, and refuse an invalid one.
# Run as: cmake -DEMULATOR=<wine or empty> -DPROGRAM=<qhn-device.exe> -DWORK=<dir> -P <this>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the program with the arguments; fails unless it exits with `expected`.
function(run_tool expected output_variable)
    execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGN}
        WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
        OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    if(NOT status STREQUAL "${expected}")
        message(FATAL_ERROR "qhn-device ${ARGN}: exit ${status}, expected ${expected}\n${out}\n${err}")
    endif()
    set(${output_variable} "${out}${err}" PARENT_SCOPE)
endfunction()

run_tool(0 out export fleet.ini --json)
if(NOT out MATCHES "\"file\":\"fleet.ini\",\"with_keys\":false,\"settings\":[0-9]+,\"failures\":\\[\\]")
    message(FATAL_ERROR "export said: ${out}")
endif()
file(READ ${WORK}/fleet.ini profile)
string(FIND "${profile}" "audio.volume = 5\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the exported profile lacks audio.volume = 5:\n${profile}")
endif()
string(REPLACE "audio.volume = 5\n" "audio.volume = 9\r\n" profile "${profile}")
file(WRITE ${WORK}/fleet.ini "${profile}")

run_tool(0 out apply fleet.ini)
string(FIND "${out}" "audio.volume: written (5 -> 9)" at)
if(at EQUAL -1)
    message(FATAL_ERROR "apply said: ${out}")
endif()

file(WRITE ${WORK}/broken.ini "[profile]\nformat = 1\nmodel = QHN5876\n[config2]\naudio.volume = 11\n")
run_tool(2 out apply broken.ini)
string(FIND "${out}" "line 5, audio.volume:" at)
if(at EQUAL -1)
    message(FATAL_ERROR "apply of an invalid file said: ${out}")
endif()
message(STATUS "qhn-device exported, applied and refused as expected")
