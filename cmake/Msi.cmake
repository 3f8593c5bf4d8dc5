# Windows Installer packages, one per model, made on Linux with wixl (msitools): the target msi
# writes build-windows/packages/qhn-service-tools-<version>-win64-<model>.msi for each model.
# Each holds what the model's zip holds (cmake/Packaging.cmake): the target installs the
# model's component, stripped and signed as cpack does, into a staging folder, and
# cmake/msi/build_msi.cmake writes the package's source from that folder's files and the
# model list, runs wixl and adds what wixl cannot write; then the package is signed.
#
# What the package installs, per machine: the files into "Program Files\<model> service tools",
# a Start-menu folder of the same name with a shortcut to each window program, and an entry in
# Installed apps with the programs' icon. Its features (for ADDLOCAL and REMOVE):
#   Programs   the programs, libraries, command-line tools and read-me (installed by default)
#   PathEntry  the folder on the system PATH, for the command-line tools (installed by default)
#   StandIns   the stand-ins of the computer's libraries beside the programs (left out by
#              default: there they would take the place of the maker's libraries)
# A newer package replaces an installed older one of the same model; an older one is refused.
set(QHN_MSI_VERSION "" CACHE STRING
    "Version of the MSIs (up to four numbers); empty: the suite's. A lower one makes a package to test upgrades with")
set(msi_version ${QHN_VERSION})
if(QHN_MSI_VERSION)
    set(msi_version ${QHN_MSI_VERSION})
endif()
# Windows Installer orders versions by their first three numbers, at most 255.255.65535; a
# fourth is shown but not compared.
set(msi_version_fault "QHN_MSI_VERSION: not a Windows Installer version: ${msi_version}")
if(NOT msi_version MATCHES "^([0-9]+)\\.([0-9]+)(\\.([0-9]+))?(\\.[0-9]+)?$")
    message(FATAL_ERROR "${msi_version_fault}")
endif()
if(CMAKE_MATCH_1 GREATER 255 OR CMAKE_MATCH_2 GREATER 255 OR CMAKE_MATCH_4 GREATER 65535)
    message(FATAL_ERROR "${msi_version_fault}")
endif()

find_program(QHN_WIXL wixl)
find_program(QHN_MSIBUILD msibuild)
if(NOT QHN_WIXL OR NOT QHN_MSIBUILD)
    add_custom_target(msi
        COMMAND ${CMAKE_COMMAND} -E echo "The MSIs need wixl and msibuild: bash scripts/deps.sh windows"
        COMMAND ${CMAKE_COMMAND} -E false)
    return()
endif()

# The UpgradeCode of a model's packages, which ties each version to the ones before it, is
# derived from this namespace and the model's name: changing either makes the next package
# install beside the older one instead of replacing it.
set(msi_upgrade_namespace 89dbfb07-caaa-4115-9948-9b0da0d63012)

add_custom_target(msi)
foreach(model IN LISTS QHN_MODELS)
    set(work ${CMAKE_BINARY_DIR}/msi/${model})
    set(stage ${work}/stage)
    set(package ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}-${msi_version}-win64-${model}.msi)
    set(product "${model} service tools")
    string(UUID upgrade_code NAMESPACE ${msi_upgrade_namespace} NAME ${model} TYPE SHA1 UPPER)
    set(shortcuts)
    foreach(program IN LISTS ${model}_PROGRAMS)
        list(APPEND shortcuts "${program}${CMAKE_EXECUTABLE_SUFFIX}|${${program}_CAPTION}")
    endforeach()
    # What build_msi.cmake needs to know, in a file, so that texts with blanks travel whole.
    file(CONFIGURE OUTPUT ${work}/settings.cmake @ONLY CONTENT [=[
set(WIXL [==[@QHN_WIXL@]==])
set(MSIBUILD [==[@QHN_MSIBUILD@]==])
set(TEMPLATE [==[@PROJECT_SOURCE_DIR@/cmake/msi/product.wxs.in]==])
set(ICON [==[@QHN_PROGRAM_ICON_FILE@]==])
set(STAGE [==[@stage@]==])
set(SOURCE [==[@work@/@model@.wxs]==])
set(PACKAGE [==[@package@]==])
set(MODEL [==[@model@]==])
set(PRODUCT [==[@product@]==])
set(MANUFACTURER [==[@CPACK_PACKAGE_VENDOR@]==])
set(VERSION [==[@msi_version@]==])
set(UPGRADE_CODE [==[@upgrade_code@]==])
set(SHORTCUTS [==[@shortcuts@]==])
]=])
    add_custom_command(TARGET msi POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
        COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --component ${model}
                --prefix ${stage} --strip
        COMMAND ${CMAKE_COMMAND} -DSETTINGS=${work}/settings.cmake
                -P ${PROJECT_SOURCE_DIR}/cmake/msi/build_msi.cmake
        COMMAND ${QHN_SIGN_COMMAND} "-DNAME=${product}" -DFILES=${package} -P ${QHN_SIGN_SCRIPT}
        COMMENT "Making ${package}"
        VERBATIM)
    add_dependencies(msi ${${model}_ZIP_TARGETS})
endforeach()
