# qhn_add_man_page(<program> SUMMARY <text> PAGE <name> [MODEL <model>] COMPONENT <component>)
#
# The manual page of <program> in section 1, made at build time by help2man from the program's
# --help (packaging/man/help_for_help2man.sh spells its synopsis as help2man reads one), with
# <text> as the page's one-line summary and the sections of packaging/man/<name>.h2m.in
# (description, exit status, environment, see also; @program@ and @model@ filled in), gzipped
# with -9n as Debian ships manual pages and installed in share/man/man1 with <component>.
# Without help2man, or in a sanitizer build (whose programs are never packaged), no page is
# made: QHN_MAN_PAGES says whether pages are made.
find_program(QHN_HELP2MAN help2man)
find_program(QHN_GZIP gzip REQUIRED)
set(QHN_MAN_PAGES OFF)
if(NOT QHN_HELP2MAN)
    message(STATUS "help2man not found: no manual pages (scripts/deps.sh installs it)")
elseif(NOT QHN_SANITIZE)
    set(QHN_MAN_PAGES ON)
endif()

function(qhn_add_man_page program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SUMMARY;PAGE;MODEL;COMPONENT" "")
    if(NOT arg_SUMMARY OR NOT arg_PAGE OR NOT arg_COMPONENT)
        message(FATAL_ERROR "qhn_add_man_page(${program}) needs SUMMARY, PAGE and COMPONENT")
    endif()
    if(NOT QHN_MAN_PAGES)
        return()
    endif()
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    set(help ${PROJECT_SOURCE_DIR}/packaging/man/help_for_help2man.sh)
    set(sections ${CMAKE_BINARY_DIR}/man/${program}.h2m)
    set(model ${arg_MODEL})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${arg_PAGE}.h2m.in ${sections} @ONLY)
    # help2man runs its program argument through the shell: the helper and its arguments as one.
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND ${QHN_HELP2MAN} --no-info --section=1 "--name=${arg_SUMMARY}"
                "--version-string=${program} ${PROJECT_VERSION}" --include=${sections}
                --output=${page}
                "sh ${help} $<TARGET_FILE:${program}> ${program}"
        COMMAND ${QHN_GZIP} -9nf ${page}
        DEPENDS ${program} ${help} ${sections}
        COMMENT "Manual page of ${program}"
        VERBATIM)
    add_custom_target(${program}_man_page ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${arg_COMPONENT})
endfunction()
