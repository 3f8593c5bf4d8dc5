# Authenticode signatures of what the Windows packages carry (cmake/sign_files.cmake signs).
# Nothing is signed until a certificate is named, in the cache variable QHN_SIGN_CERT or, when
# that is empty, in the environment variable of the same name while packaging; the same holds
# for QHN_SIGN_KEY and QHN_SIGN_PASS_FILE. The key's password comes from the file
# QHN_SIGN_PASS_FILE or the environment variable QHN_SIGN_PASS, never from the cache, so that
# it is written into no build file.
set(QHN_SIGN_CERT "" CACHE FILEPATH
    "Code-signing certificate: PKCS#12 (.p12, .pfx), or PEM certificates with QHN_SIGN_KEY; empty: the environment variable QHN_SIGN_CERT, else no signing")
set(QHN_SIGN_KEY "" CACHE FILEPATH
    "PEM private key of QHN_SIGN_CERT; empty: the environment variable QHN_SIGN_KEY, else the key is in the PKCS#12 file")
set(QHN_SIGN_PASS_FILE "" CACHE FILEPATH
    "File holding the key's password; empty: the environment variable QHN_SIGN_PASS_FILE, else the variable QHN_SIGN_PASS")
find_program(QHN_OSSLSIGNCODE osslsigncode)

# The command that signs the files given after it as "-DNAME=<description>" "-DFILES=<list>"
# -P ${QHN_SIGN_SCRIPT}; the description is what Windows shows as the signed file's name.
set(QHN_SIGN_COMMAND ${CMAKE_COMMAND} -DOSSLSIGNCODE=${QHN_OSSLSIGNCODE} -DCERT=${QHN_SIGN_CERT}
    -DKEY=${QHN_SIGN_KEY} -DPASS_FILE=${QHN_SIGN_PASS_FILE})
set(QHN_SIGN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/sign_files.cmake)

# qhn_sign_installed(<component> NAME <description>)
#
# Signs the programs and DLLs that the installation of <component> has written since the last
# signing (into the zip that cpack makes, the MSI's staged files, a plain `cmake --install`).
# Called after the component's last install rule, it signs them after they were stripped.
function(qhn_sign_installed component)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME" "")
    list(JOIN QHN_SIGN_COMMAND "\" \"" sign_command)
    set(name ${arg_NAME})
    set(script ${QHN_SIGN_SCRIPT})
    string(CONFIGURE [=[
if(NOT qhn_signed_count)
    set(qhn_signed_count 0)
endif()
list(SUBLIST CMAKE_INSTALL_MANIFEST_FILES ${qhn_signed_count} -1 qhn_to_sign)
list(LENGTH CMAKE_INSTALL_MANIFEST_FILES qhn_signed_count)
list(FILTER qhn_to_sign INCLUDE REGEX "[.](exe|dll)$")
list(TRANSFORM qhn_to_sign PREPEND "$ENV{DESTDIR}")
if(qhn_to_sign)
    execute_process(COMMAND "@sign_command@" "-DNAME=@name@" "-DFILES=${qhn_to_sign}"
                            -P "@script@" COMMAND_ERROR_IS_FATAL ANY)
endif()
]=] code @ONLY)
    install(CODE "${code}" COMPONENT ${component})
endfunction()
