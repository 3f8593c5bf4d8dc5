# The window programs on the Linux desktop: the program icon in the hicolor icon theme and a
# desktop entry per program.

# qhn_add_program_icons(COMPONENT <component>)
#
# The program icon as share/icons/hicolor/<side>x<side>/apps/qhn-service-tools.png at each side
# below, written at build time by qhn-write-program-icon from the icon's pixels.
function(qhn_add_program_icons)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "COMPONENT" "")
    set(icons)
    foreach(side IN ITEMS 32 64 128 256)
        set(folder ${CMAKE_BINARY_DIR}/icons/hicolor/${side}x${side}/apps)
        add_custom_command(OUTPUT ${folder}/qhn-service-tools.png
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND qhn-write-program-icon --png ${side} ${folder}/qhn-service-tools.png
            DEPENDS qhn-write-program-icon
            VERBATIM)
        list(APPEND icons ${folder}/qhn-service-tools.png)
        install(FILES ${folder}/qhn-service-tools.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps
                COMPONENT ${arg_COMPONENT})
    endforeach()
    add_custom_target(qhn_program_icons ALL DEPENDS ${icons})
endfunction()

# qhn_add_desktop_entry(<program> COMMENT <text> KEYWORDS <word>... COMPONENT <component>)
#
# share/applications/<program>.desktop from packaging/desktop/program.desktop.in: the program
# named with spaces for its underscores, <text> as its comment, the program icon as its icon.
function(qhn_add_desktop_entry program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMMENT;COMPONENT" "KEYWORDS")
    string(REPLACE "_" " " name ${program})
    set(comment ${arg_COMMENT})
    list(JOIN arg_KEYWORDS ";" keywords)
    string(APPEND keywords ";")
    set(entry ${CMAKE_BINARY_DIR}/applications/${program}.desktop)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/desktop/program.desktop.in ${entry} @ONLY)
    install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
            COMPONENT ${arg_COMPONENT})
endfunction()
