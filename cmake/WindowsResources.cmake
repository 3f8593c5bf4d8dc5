# Windows resources of the programs: manifest, icon and version.
if(NOT CMAKE_PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "A version resource has four numbers, not ${CMAKE_PROJECT_VERSION}")
endif()
set(QHN_PROGRAM_ICON_FILE ${CMAKE_CURRENT_LIST_DIR}/../dialog_shell/resources/program_icon.ico)

# qhn_write_windows_manifest(<target> <out>)
#
# Writes the application manifest of a Windows program <target> and puts its path into <out>:
# version 6 of the common controls, run as its caller. It asks for no code page of its own: the
# programs' narrow texts are in the system's ANSI code page, which every Windows keeps (one
# before 1903 would ignore the request anyway), and the texts that must read the same whatever
# the code page are wide.
function(qhn_write_windows_manifest target out)
    set(version ${CMAKE_PROJECT_VERSION})
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    file(CONFIGURE OUTPUT ${manifest} @ONLY CONTENT [=[
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name="QHN.@target@" version="@version@"
                    processorArchitecture="amd64"/>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="asInvoker" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="amd64" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
</assembly>
]=])
    set(${out} ${manifest} PARENT_SCOPE)
endfunction()

# qhn_add_version_resource(<target> DESCRIPTION <text>)
#
# On Windows, gives the program or DLL <target> a version resource with the project's version:
# product and internal name from the target's name, the original file name the build gives it,
# and the file description <text>. The version resource is in US English, Unicode (0x409,
# 1200). Elsewhere it does nothing.
function(qhn_add_version_resource target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "")
    if(NOT arg_DESCRIPTION)
        message(FATAL_ERROR "qhn_add_version_resource(${target}) needs DESCRIPTION")
    endif()
    if(NOT WIN32)
        return()
    endif()
    get_target_property(kind ${target} TYPE)
    get_target_property(prefix ${target} PREFIX)
    if(kind STREQUAL "EXECUTABLE")
        set(file_type 0x1) # VFT_APP
        set(file_name ${target}${CMAKE_EXECUTABLE_SUFFIX})
    elseif(kind STREQUAL "SHARED_LIBRARY")
        set(file_type 0x2) # VFT_DLL
        if(prefix MATCHES "-NOTFOUND$")
            set(prefix ${CMAKE_SHARED_LIBRARY_PREFIX})
        endif()
        set(file_name ${prefix}${target}${CMAKE_SHARED_LIBRARY_SUFFIX})
    else()
        message(FATAL_ERROR "qhn_add_version_resource(${target}): not a program or a DLL")
    endif()
    set(version ${CMAKE_PROJECT_VERSION})
    string(REPLACE "." "," version_numbers ${version})
    set(description ${arg_DESCRIPTION})
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
1 VERSIONINFO
FILEVERSION @version_numbers@
PRODUCTVERSION @version_numbers@
FILEFLAGSMASK 0x3F
FILEFLAGS 0x0
FILEOS 0x40004
FILETYPE @file_type@
FILESUBTYPE 0x0
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904B0"
        BEGIN
            VALUE "FileDescription", "@description@"
            VALUE "FileVersion", "@version@"
            VALUE "InternalName", "@target@"
            VALUE "OriginalFilename", "@file_name@"
            VALUE "ProductName", "@target@"
            VALUE "ProductVersion", "@version@"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x409, 1200
    END
END
]=])
    target_sources(${target} PRIVATE ${script})
endfunction()

# qhn_add_program_resources(<target> DESCRIPTION <text>)
#
# On Windows, gives the program <target> its resources: the program icon as icon 128, a
# version resource (qhn_add_version_resource, with the file description <text>, its main
# caption) and an application manifest (qhn_write_windows_manifest). A test,
# <target>_resources, checks that the built program carries all three. Elsewhere it does
# nothing.
#
# The version is the one of the top-level project(); the package and the programs' About boxes
# take theirs from there too.
function(qhn_add_program_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "")
    if(NOT arg_DESCRIPTION)
        message(FATAL_ERROR "qhn_add_program_resources(${target}) needs DESCRIPTION")
    endif()
    if(NOT WIN32)
        return()
    endif()
    qhn_add_version_resource(${target} DESCRIPTION ${arg_DESCRIPTION})
    qhn_write_windows_manifest(${target} manifest)
    # Resource type 24 is the manifest; id 1 the one Windows reads when it starts the program.
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    set(icon ${QHN_PROGRAM_ICON_FILE})
    file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
128 ICON "@icon@"
1 24 "@manifest@"
]=])
    target_sources(${target} PRIVATE ${script})
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")
    add_test(NAME ${target}_resources
        COMMAND ${CMAKE_COMMAND} -DWINDRES=${CMAKE_RC_COMPILER} -DPROGRAM=$<TARGET_FILE:${target}>
                "-DNAME=${target}" "-DDESCRIPTION=${arg_DESCRIPTION}" -DVERSION=${CMAKE_PROJECT_VERSION}
                -P ${PROJECT_SOURCE_DIR}/cmake/check_program_resources.cmake)
endfunction()
