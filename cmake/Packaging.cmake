# Installation and packages, included last by the top CMakeLists.txt.
#
# Linux: `cmake --install <build> --prefix <dir>` puts the programs and command-line tools in
# bin/, the MCU library's header in include/ and the sample firmware images in
# share/qhn-service-tools/. The libraries go into the suite's own folder,
# lib/qhn-service-tools/: the MCU update libraries there, and the stand-ins of the libraries that
# come with the computer apart in its simulator/ folder; the programs find both through their run
# path. A stand-in is installed only while the programs use it: in a hardware build the maker's
# library takes its place and is looked up by the system. `cpack -G DEB` makes one Debian
# package of the same.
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
    set(private_libdir ${CMAKE_INSTALL_LIBDIR}/qhn-service-tools)
    set(stand_in_libdir ${private_libdir}/simulator)
    get_property(stand_ins GLOBAL PROPERTY QHN_STAND_INS_LINKED)
    set(run_path "$ORIGIN/../${private_libdir}")
    if(stand_ins)
        list(APPEND run_path "$ORIGIN/../${stand_in_libdir}")
    endif()
    set(programs)
    set(libraries)
    foreach(model IN LISTS QHN_MODELS)
        foreach(target IN LISTS ${model}_DELIVERABLES)
            get_target_property(kind ${target} TYPE)
            if(kind STREQUAL "EXECUTABLE")
                list(APPEND programs ${target})
            else()
                list(APPEND libraries ${target})
            endif()
        endforeach()
    endforeach()
    foreach(model IN LISTS QHN_MODELS)
        list(APPEND programs ${${model}_CAN_CLI})
    endforeach()
    list(APPEND programs qhn-mcu-update qhn-device qhn-mcu-bootloader-sim qhn-make-mcu-image
        qhn-device-ctl)
    set_target_properties(${programs} PROPERTIES INSTALL_RPATH "${run_path}")
    install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(TARGETS ${libraries} LIBRARY DESTINATION ${private_libdir})
    if(stand_ins)
        install(TARGETS ${stand_ins} LIBRARY DESTINATION ${stand_in_libdir})
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/mcu_update/include/mcu_update/mcu_update.h
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mcu_update)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/samples/
            DESTINATION ${CMAKE_INSTALL_DATADIR}/qhn-service-tools/samples OPTIONAL)
    add_test(NAME install_layout
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                -DPREFIX=${CMAKE_BINARY_DIR}/install-check
                -P ${PROJECT_SOURCE_DIR}/cmake/check_install.cmake)
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

set(CPACK_PACKAGE_NAME qhn-service-tools)
set(CPACK_PACKAGE_VERSION ${QHN_VERSION})
set(CPACK_PACKAGE_VENDOR "QHN service tools")
set(CPACK_PACKAGE_CONTACT "QHN service tools <service-tools@localhost>")
list(JOIN QHN_MODELS ", " model_names)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Service tools for the ${model_names} computers: MCU and CAN firmware update, device utility")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/Msi.cmake)
endif()
