# cmake -DPROGRAM=<file> -DNAME=<tool> -DVERSION=<version> -P check_standard_options.cmake
# A tool answers --help with its usage on standard output and --version with "<tool> <version>",
# both with exit status 0 and nothing on standard error.
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT out MATCHES "^usage: " OR NOT err STREQUAL "")
    message(FATAL_ERROR "${NAME} --help: exit ${status}, output '${out}', errors '${err}'")
endif()
execute_process(COMMAND ${PROGRAM} --version RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT out STREQUAL "${NAME} ${VERSION}\n" OR NOT err STREQUAL "")
    message(FATAL_ERROR "${NAME} --version: exit ${status}, output '${out}', errors '${err}'")
endif()
