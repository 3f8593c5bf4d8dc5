# qhn_version_resource_faults(<out> <listing> <version>)
#
# What the version resource in <listing> (a Windows binary's resources as `windres -O rc` lists
# them) lacks for the version <version> (four numbers): the numeric file and product versions
# and the FileVersion and ProductVersion texts. <out> is empty when nothing is missing.
# Included by the scripts that check built and installed files.
function(qhn_version_resource_faults out listing version)
    # windres lists the numeric version as "1, 2, 3, 4"; the texts keep their dots.
    string(REPLACE "." ", " version_numbers "${version}")
    string(REPLACE "." "\\." version_text "${version}")
    set(missing)
    foreach(expected
            "\n1 VERSIONINFO\n FILEVERSION ${version_numbers}\n PRODUCTVERSION ${version_numbers}\n"
            "VALUE \"FileVersion\", \"${version_text}\"\n"
            "VALUE \"ProductVersion\", \"${version_text}\"\n")
        if(NOT listing MATCHES "${expected}")
            list(APPEND missing "${expected}")
        endif()
    endforeach()
    set(${out} "${missing}" PARENT_SCOPE)
endfunction()
