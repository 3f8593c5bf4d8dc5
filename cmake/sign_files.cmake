# Signs each of FILES in place (Authenticode, SHA-256, with osslsigncode) when a certificate is
# named, and leaves them as they are when none is. Run as:
#   cmake -DOSSLSIGNCODE=/usr/bin/osslsigncode -DNAME=<description> "-DFILES=a.exe;b.dll"
#         [-DCERT=...] [-DKEY=...] [-DPASS_FILE=...] -P sign_files.cmake
# CERT is a PKCS#12 file holding the key and its certificates, or with KEY a PEM pair (the
# certificates, then the key). CERT, KEY and PASS_FILE left empty take the environment variables
# QHN_SIGN_CERT, QHN_SIGN_KEY and QHN_SIGN_PASS_FILE. The key's password is read from PASS_FILE,
# or else from the environment variable QHN_SIGN_PASS through a pipe into osslsigncode's
# standard input: it never stands on a command line, where a verbose build or a process list
# would show it. A key without a password needs neither.
foreach(setting CERT KEY PASS_FILE)
    if(NOT ${setting})
        set(${setting} "$ENV{QHN_SIGN_${setting}}")
    endif()
endforeach()
if(NOT CERT)
    return()
endif()
if(NOT OSSLSIGNCODE)
    message(FATAL_ERROR "Signing with ${CERT} needs osslsigncode (Debian package osslsigncode)")
endif()
foreach(file IN ITEMS "${CERT}" "${KEY}" "${PASS_FILE}")
    if(file AND NOT EXISTS "${file}")
        message(FATAL_ERROR "Signing: no such file: ${file}")
    endif()
endforeach()

if(KEY)
    set(credentials -certs "${CERT}" -key "${KEY}")
else()
    set(credentials -pkcs12 "${CERT}")
endif()
set(password_source)
if(PASS_FILE)
    list(APPEND credentials -readpass "${PASS_FILE}")
elseif(DEFINED ENV{QHN_SIGN_PASS})
    list(APPEND credentials -readpass /dev/stdin)
    set(password_source COMMAND printenv QHN_SIGN_PASS)
endif()

list(LENGTH FILES count)
message(STATUS "Signing ${count} file(s) with ${CERT}")
foreach(file IN LISTS FILES)
    # osslsigncode writes a new file; it replaces the unsigned one, with its permissions, once it
    # is complete.
    set(signed "${file}.signed")
    file(REMOVE "${signed}")
    execute_process(${password_source}
        COMMAND ${OSSLSIGNCODE} sign ${credentials} -h sha256 -n "${NAME}" -in "${file}"
                -out "${signed}"
        COMMAND_ECHO NONE RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT failed)
        execute_process(COMMAND chmod --reference=${file} ${signed} RESULT_VARIABLE failed)
    endif()
    if(failed)
        file(REMOVE "${signed}")
        message(FATAL_ERROR "Signing ${file} failed:\n${output}")
    endif()
    file(RENAME "${signed}" "${file}")
endforeach()
