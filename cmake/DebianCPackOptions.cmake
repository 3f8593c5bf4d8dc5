# Loaded by cpack for each generator (CPACK_PROJECT_CONFIG_FILE, set by DebianPackages.cmake):
# a Debian package's synopsis is the first line of its own description, not the suite's one
# summary, which cpack would put before it.
if(CPACK_GENERATOR STREQUAL "DEB")
    unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
