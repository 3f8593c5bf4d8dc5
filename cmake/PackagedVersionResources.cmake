# Version resources of what the Windows packages carry besides the window programs (which get
# theirs with their icon and manifest, qhn_add_program_resources): the MCU update libraries, the
# command-line tools and the stand-ins. Included by Packaging.cmake once every target exists.
# The test installed_files_carry_version installs each model's package files and checks that
# every program and DLL among them carries the suite's version.
set(stand_ins)
foreach(model IN LISTS QHN_MODELS)
    qhn_add_version_resource(${model}_MCU_Update DESCRIPTION "${model} MCU update library")
    qhn_add_version_resource(${${model}_MCU_CLI}
        DESCRIPTION "${model} MCU update from the command line")
    qhn_add_version_resource(${${model}_CAN_CLI}
        DESCRIPTION "${model} CAN module update from the command line")
    list(APPEND stand_ins ${${model}_STAND_INS})
endforeach()
list(REMOVE_DUPLICATES stand_ins)
foreach(stand_in IN LISTS stand_ins)
    qhn_add_version_resource(${stand_in}
        DESCRIPTION "Stand-in of the ${stand_in} library, over a simulated device")
endforeach()
qhn_add_version_resource(qhn-device DESCRIPTION "QHN5876 device settings from the command line")
if(BUILD_TESTING)
    list(JOIN QHN_MODELS "$<SEMICOLON>" components)
    add_test(NAME installed_files_carry_version
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                -DPREFIX=${CMAKE_BINARY_DIR}/version-check -DCOMPONENTS=${components}
                -DWINDRES=${CMAKE_RC_COMPILER} -DVERSION=${QHN_VERSION}
                -P ${PROJECT_SOURCE_DIR}/cmake/check_installed_versions.cmake)
endif()
