# Fails when the shared library LIBRARY defines a dynamic symbol other than CAN_Update_* and
# CAN_Sim_* functions. Run as: cmake -DNM=nm -DLIBRARY=lib.so -P check_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
foreach(line IN LISTS lines)
    if(NOT line MATCHES " T CAN_(Update|Sim)_[A-Za-z_]+$")
        message(FATAL_ERROR "unexpected export in ${LIBRARY}: ${line}")
    endif()
endforeach()
