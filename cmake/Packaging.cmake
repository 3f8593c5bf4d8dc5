# Installation and packages, included last by the top CMakeLists.txt.
#
# Linux: `cmake --install <build> --prefix <dir>` puts the programs and command-line tools in
# bin/, the MCU library's header in include/, the sample firmware images in
# share/qhn-service-tools/, a manual page for every program in share/man/man1/ and, for the
# window programs, desktop entries and the program icon in share/applications/ and share/icons/.
# The libraries go into the suite's own folder, lib/<multiarch>/qhn-service-tools/: the MCU
# update libraries there, and the stand-ins of the libraries that come with the computer apart
# in its simulator/ folder; the programs find both through their run path. A stand-in is
# installed only while the programs use it: in a hardware build the maker's library takes its
# place and is looked up by the system. Everything belongs to one of two components, tools and
# simulator, of which `cpack -G DEB` makes two Debian packages (DebianPackages.cmake).
#
# Windows: each model's programs sit beside the libraries they load, as the technician copies
# them to the computer. `cpack -G ZIP` makes one zip per model, and the target msi one Windows
# Installer package per model with the same files (cmake/Msi.cmake). The stand-ins of the
# libraries that come with the computer (device control, CAN update) go into the zip's simulator
# folder: copied beside the programs, they let the programs run without the hardware. Every
# program and DLL carries a version resource, and is signed when a certificate is named
# (cmake/Signing.cmake).
include(GNUInstallDirs)

set(QHN_VERSION ${CMAKE_PROJECT_VERSION})
# Each model's deliverables, from the model list: its MCU update library and window programs, and
# the stand-ins of the libraries that come with its computer (the device control library comes
# with the model that has the device utility).
foreach(model IN LISTS QHN_MODELS)
    set(${model}_DELIVERABLES ${model}_MCU_Update ${${model}_PROGRAMS})
    set(${model}_STAND_INS ${model}_CAN_Update)
    if(${model}_Utility IN_LIST ${model}_PROGRAMS)
        list(PREPEND ${model}_STAND_INS QHN5876)
    endif()
endforeach()

if(WIN32)
    # Each zip: the model's programs and MCU update library, its command-line updates (built for
    # the model's libraries) as qhn-mcu-update.exe and qhn-can-update.exe, a read-me, and the
    # stand-ins in simulator/.
    # The QHN5876's also holds qhn-device.exe, the device's settings on the command line.
    include(${CMAKE_CURRENT_LIST_DIR}/Signing.cmake)
    foreach(model IN LISTS QHN_MODELS)
        install(TARGETS ${${model}_DELIVERABLES} RUNTIME DESTINATION . COMPONENT ${model})
        install(PROGRAMS $<TARGET_FILE:${${model}_MCU_CLI}> DESTINATION . RENAME qhn-mcu-update.exe
                COMPONENT ${model})
        install(PROGRAMS $<TARGET_FILE:${${model}_CAN_CLI}> DESTINATION . RENAME qhn-can-update.exe
                COMPONENT ${model})
        install(TARGETS ${${model}_STAND_INS} RUNTIME DESTINATION simulator COMPONENT ${model})
        # The targets whose files the model's zip carries.
        set(${model}_ZIP_TARGETS ${${model}_DELIVERABLES} ${${model}_MCU_CLI} ${${model}_CAN_CLI}
            ${${model}_STAND_INS})
        set(device_tool)
        if(${model}_Utility IN_LIST ${model}_PROGRAMS)
            install(TARGETS qhn-device RUNTIME DESTINATION . COMPONENT ${model})
            list(APPEND ${model}_ZIP_TARGETS qhn-device)
            file(READ ${CMAKE_CURRENT_LIST_DIR}/zip_readme_device_tool.txt device_tool)
        endif()
        set(programs)
        foreach(target IN LISTS ${model}_DELIVERABLES)
            get_target_property(kind ${target} TYPE)
            if(kind STREQUAL "EXECUTABLE")
                string(APPEND programs "  ${target}.exe\n")
            endif()
        endforeach()
        set(outside)
        foreach(target IN LISTS ${model}_STAND_INS)
            string(APPEND outside "${target}.dll ")
        endforeach()
        string(STRIP "${outside}" outside)
        set(version ${QHN_VERSION})
        list(JOIN QHN_MODELS "|" model_choices)
        configure_file(${CMAKE_CURRENT_LIST_DIR}/zip_readme.txt.in
                       ${CMAKE_BINARY_DIR}/zip/${model}/README.txt @ONLY NEWLINE_STYLE CRLF)
        install(FILES ${CMAKE_BINARY_DIR}/zip/${model}/README.txt DESTINATION . COMPONENT ${model})
        qhn_sign_installed(${model} NAME "${model} service tools")
    endforeach()
    include(${CMAKE_CURRENT_LIST_DIR}/PackagedVersionResources.cmake)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_ALL ${QHN_MODELS})
    set(CPACK_SYSTEM_NAME win64)
else()
    # The suite's own library folder, under the system's multiarch folder where it has one
    # (lib/x86_64-linux-gnu on Debian): Debian's place for a package's private libraries, and
    # one for which cpack writes no ldconfig call into the package's maintainer scripts (it does
    # for libraries in /usr/lib and its direct subfolders, as if the loader searched them).
    set(private_libdir ${CMAKE_INSTALL_LIBDIR})
    if(CMAKE_LIBRARY_ARCHITECTURE AND NOT private_libdir MATCHES "/${CMAKE_LIBRARY_ARCHITECTURE}$")
        string(APPEND private_libdir /${CMAKE_LIBRARY_ARCHITECTURE})
    endif()
    string(APPEND private_libdir /qhn-service-tools)
    set(stand_in_libdir ${private_libdir}/simulator)
    get_property(stand_ins GLOBAL PROPERTY QHN_STAND_INS_LINKED)
    set(run_path "$ORIGIN/../${private_libdir}")
    if(stand_ins)
        list(APPEND run_path "$ORIGIN/../${stand_in_libdir}")
    endif()

    # Each program of the two components (tools, simulator) with the one-line summary its
    # manual page and, for a window program, its desktop entry give, and the rest of its page
    # (packaging/man/<page>.h2m.in); a window program's by its kind, with its desktop keywords.
    set(window_summary_MCU_Update_Utility "update the MCU firmware of a @model@ computer")
    set(window_summary_CAN_Update_Utility "update the firmware of a @model@ computer's CAN module")
    set(window_summary_Utility "read and set what the MCU of a @model@ computer controls")
    set(window_page_MCU_Update_Utility mcu_update_utility)
    set(window_page_CAN_Update_Utility can_update_utility)
    set(window_page_Utility device_utility)
    set(window_keywords_MCU_Update_Utility firmware MCU update)
    set(window_keywords_CAN_Update_Utility firmware CAN update)
    set(window_keywords_Utility device settings battery)
    set(tools)
    set(window_programs)
    set(libraries)
    foreach(model IN LISTS QHN_MODELS)
        foreach(target IN LISTS ${model}_DELIVERABLES)
            get_target_property(kind ${target} TYPE)
            if(NOT kind STREQUAL "EXECUTABLE")
                list(APPEND libraries ${target})
                continue()
            endif()
            list(APPEND window_programs ${target})
            string(REPLACE ${model} "" suffix ${target})
            string(REPLACE "@model@" ${model} summary_${target} "${window_summary${suffix}}")
            set(page_${target} ${window_page${suffix}})
            set(model_${target} ${model})
            set(keywords_${target} ${window_keywords${suffix}})
        endforeach()
        set(program ${${model}_CAN_CLI})
        list(APPEND tools ${program})
        set(summary_${program} "update the firmware of a ${model} computer's CAN module")
        set(page_${program} qhn-can-update)
        set(model_${program} ${model})
    endforeach()
    list(APPEND tools qhn-mcu-update qhn-device)
    set(summary_qhn-mcu-update "update the MCU firmware of a QHN computer over its serial port")
    set(summary_qhn-device "the device settings, profiles and events of a QHN5876 computer")
    set(simulator_tools qhn-mcu-bootloader-sim qhn-device-ctl qhn-make-mcu-image)
    set(summary_qhn-mcu-bootloader-sim "the MCU's bootloader, simulated on a pseudo-terminal")
    set(summary_qhn-device-ctl "fire events and faults into the simulated QHN5876 device")
    set(summary_qhn-make-mcu-image "make a sample MCU firmware image")

    set(programs ${window_programs} ${tools} ${simulator_tools})
    set_target_properties(${programs} PROPERTIES INSTALL_RPATH "${run_path}")
    install(TARGETS ${window_programs} ${tools} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
            COMPONENT tools)
    install(TARGETS ${simulator_tools} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
            COMPONENT simulator)
    install(TARGETS ${libraries} LIBRARY DESTINATION ${private_libdir} COMPONENT tools)
    if(stand_ins)
        install(TARGETS ${stand_ins} LIBRARY DESTINATION ${stand_in_libdir} COMPONENT simulator)
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/mcu_update/include/mcu_update/mcu_update.h
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mcu_update COMPONENT tools)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/samples/
            DESTINATION ${CMAKE_INSTALL_DATADIR}/qhn-service-tools/samples OPTIONAL
            COMPONENT simulator)

    include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/DesktopEntries.cmake)
    set(programs_of_tools ${window_programs} ${tools})
    set(programs_of_simulator ${simulator_tools})
    foreach(component IN ITEMS tools simulator)
        foreach(program IN LISTS programs_of_${component})
            if(NOT DEFINED page_${program})
                set(page_${program} ${program})
            endif()
            qhn_add_man_page(${program} SUMMARY "${summary_${program}}" PAGE ${page_${program}}
                             MODEL "${model_${program}}" COMPONENT ${component})
        endforeach()
    endforeach()
    qhn_add_program_icons(COMPONENT tools)
    foreach(program IN LISTS window_programs)
        string(SUBSTRING "${summary_${program}}" 0 1 first)
        string(SUBSTRING "${summary_${program}}" 1 -1 rest)
        string(TOUPPER ${first} first)
        qhn_add_desktop_entry(${program} COMMENT "${first}${rest}" KEYWORDS ${keywords_${program}}
                              COMPONENT tools)
    endforeach()

    add_test(NAME install_layout
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                -DPREFIX=${CMAKE_BINARY_DIR}/install-check -DLIBDIR=${private_libdir}
                -DMAN_PAGES=${QHN_MAN_PAGES}
                -P ${PROJECT_SOURCE_DIR}/cmake/check_install.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/DebianPackages.cmake)
endif()

set(CPACK_PACKAGE_NAME qhn-service-tools)
set(CPACK_PACKAGE_VERSION ${QHN_VERSION})
set(CPACK_PACKAGE_VENDOR "QHN service tools")
list(JOIN QHN_MODELS ", " model_names)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Service tools for the ${model_names} computers: MCU and CAN firmware update, device utility")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/Msi.cmake)
endif()
