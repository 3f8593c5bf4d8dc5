# The Debian packages `cpack -G DEB` makes of the Linux installation, one per component:
#
#   qhn-service-tools            (tools) the programs, the command-line tools, the MCU update
#                                libraries and their header
#   qhn-service-tools-simulator  (simulator) the stand-ins of the libraries that come with the
#                                computer, the bootloader simulator, qhn-device-ctl,
#                                qhn-make-mcu-image and the sample images
#
# A vehicle brings the maker's libraries, installed by the computer's maker and not always as a
# Debian package, and installs qhn-service-tools alone; a machine without the hardware installs
# both. So qhn-service-tools only suggests the stand-ins: a Depends on them, or on a virtual
# package they provide, could not be met on a vehicle whose libraries come from no package, and
# a Recommends would install them there by default, where the programs' run path would take
# them before the computer's own libraries.
#
# Each package has its copyright file and changelog.gz in share/doc/<package>/; the packages'
# libraries are private (found through the run path), so no maintainer script calls ldconfig.
set(QHN_DEB_MAINTAINER "QHN service tools <noreply@service-tools.qhn.invalid>" CACHE STRING
    "Maintainer of the Debian packages, as Name <address>")

set(tools_package qhn-service-tools)
set(simulator_package qhn-service-tools-simulator)
list(JOIN QHN_MODELS " and " model_names)

set(changelog ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_command(OUTPUT ${changelog}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${changelog}
    COMMAND ${QHN_GZIP} -9nf ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
    VERBATIM)
add_custom_target(qhn_debian_changelog ALL DEPENDS ${changelog}.gz)
foreach(component IN ITEMS tools simulator)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${changelog}.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${${component}_package}
            COMPONENT ${component})
endforeach()

# The changelog's latest entry is this version's: a new version needs its entry.
find_program(QHN_DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(BUILD_TESTING AND QHN_DPKG_PARSECHANGELOG)
    string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
    add_test(NAME debian_changelog_names_this_version
        COMMAND ${QHN_DPKG_PARSECHANGELOG} -l ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
                -S Version)
    set_tests_properties(debian_changelog_names_this_version PROPERTIES
        PASS_REGULAR_EXPRESSION "^${version_pattern}\n$")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tools simulator)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QHN_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/DebianCPackOptions.cmake)

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME ${tools_package})
set(CPACK_DEBIAN_TOOLS_PACKAGE_SUGGESTS "${simulator_package} (= ${QHN_VERSION})")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "service tools of the ${model_names} in-vehicle computers
The MCU firmware update and the CAN module firmware update of the
${model_names} computers, each in a window and on the command line
(qhn-mcu-update, qhn-can-update), and the device utility, which reads and
sets what the computer's MCU controls, with qhn-device, its settings,
profiles and events on the command line.
.
The programs use the device control and CAN update libraries that come with
the computer. On a machine without them, install ${simulator_package},
whose stand-ins take their place.")

set(CPACK_DEBIAN_SIMULATOR_PACKAGE_NAME ${simulator_package})
set(CPACK_DEBIAN_SIMULATOR_DESCRIPTION "simulated hardware for the QHN service tools
Stand-ins of the device control and CAN update libraries that come with the
${model_names} computers, over a simulated device and CAN module, so that
the service tools run without the hardware; the MCU's bootloader simulated
on a pseudo-terminal (qhn-mcu-bootloader-sim); qhn-device-ctl, which fires
events and faults into the simulated device; qhn-make-mcu-image and sample
firmware images.
.
Not for a vehicle: with the stand-ins installed, the programs use them in
place of the computer's own libraries.")
