# Makes one model's MSI from its staged installation (the target msi of cmake/Msi.cmake runs
# it): writes the package's source from product.wxs.in with a component per staged file, runs
# wixl, and adds with msibuild what wixl cannot write. Run as:
#   cmake -DSETTINGS=<build>/msi/<model>/settings.cmake -P build_msi.cmake
# The settings name the tools, the staging folder, the package and its texts (see Msi.cmake).
include(${SETTINGS})

# <out>: <text> with the characters XML gives a meaning escaped, for a text or an attribute.
function(xml_text out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Appends to the variables named <components_var> and <refs_var> the component that installs
# the staged file <path> (relative to the staging folder) into the program folder, with a
# Start-menu shortcut named <shortcut> when one is given; the query that makes the shortcut
# point at the file goes to shortcut_queries.
function(add_file_component components_var refs_var path shortcut)
    get_filename_component(name ${path} NAME)
    string(MAKE_C_IDENTIFIER "${name}" id)
    xml_text(name_text "${name}")
    xml_text(path_text "${path}")
    set(xml "          <Component Id=\"c_${id}\" Guid=\"*\" Win64=\"yes\">\n")
    string(APPEND xml "            <File Id=\"f_${id}\" Name=\"${name_text}\" Source=\"${path_text}\" KeyPath=\"yes\"")
    if(shortcut)
        xml_text(shortcut_text "${shortcut}")
        string(APPEND xml ">\n"
            "              <Shortcut Id=\"s_${id}\" Directory=\"MenuFolder\" Name=\"${shortcut_text}\"\n"
            "                        WorkingDirectory=\"INSTALLDIR\"/>\n"
            "            </File>\n")
    else()
        string(APPEND xml "/>\n")
    endif()
    string(APPEND xml "          </Component>")
    if(shortcut)
        set(shortcut_queries ${shortcut_queries} -q
            "UPDATE `Shortcut` SET `Target` = '[#f_${id}]' WHERE `Shortcut` = 's_${id}'"
            PARENT_SCOPE)
    endif()
    set(${components_var} "${${components_var}}${xml}\n" PARENT_SCOPE)
    set(${refs_var} "${${refs_var}}      <ComponentRef Id=\"c_${id}\"/>\n" PARENT_SCOPE)
endfunction()

# The Start-menu shortcuts: "<program file>|<shortcut name>" each.
set(shortcut_files)
foreach(entry IN LISTS SHORTCUTS)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 file)
    list(GET entry 1 caption)
    list(APPEND shortcut_files ${file})
    set(shortcut_of_${file} "${caption}")
    if(NOT EXISTS ${STAGE}/${file})
        message(FATAL_ERROR "${MODEL}: the window program ${file} was not installed")
    endif()
endforeach()

# The staged files: those of the top folder go to the feature Programs, the stand-ins of the
# simulator folder to the feature StandIns, into the program folder beside the programs.
set(components)
set(shortcut_queries)
set(program_refs)
set(stand_in_refs)
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
list(SORT entries)
foreach(entry IN LISTS entries)
    if(NOT IS_DIRECTORY ${STAGE}/${entry})
        add_file_component(components program_refs ${entry} "${shortcut_of_${entry}}")
    elseif(entry STREQUAL "simulator")
        file(GLOB stand_ins LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/simulator/*)
        list(SORT stand_ins)
        foreach(stand_in IN LISTS stand_ins)
            if(IS_DIRECTORY ${STAGE}/${stand_in})
                message(FATAL_ERROR "${MODEL}: no folder is expected in simulator/: ${stand_in}")
            endif()
            add_file_component(components stand_in_refs ${stand_in} "")
        endforeach()
    else()
        message(FATAL_ERROR "${MODEL}: the package has no place for the folder ${entry}")
    endif()
endforeach()

foreach(text PRODUCT MANUFACTURER MODEL)
    xml_text(${text} "${${text}}")
endforeach()
set(registry_key "Software\\${MANUFACTURER}\\${PRODUCT}")
# wixl takes the files' paths relative to the folder it runs in.
file(RELATIVE_PATH icon_source ${STAGE} ${ICON})
configure_file(${TEMPLATE} ${SOURCE} @ONLY)

set(part ${PACKAGE}.part)
get_filename_component(package_dir ${PACKAGE} DIRECTORY)
file(MAKE_DIRECTORY ${package_dir})
file(REMOVE ${part})
execute_process(COMMAND ${WIXL} --arch x64 --output ${part} ${SOURCE}
    WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
# wixl warns of an attribute it does not know and goes on without it.
if(failed OR output MATCHES "has no property named|unhandled")
    file(REMOVE ${part})
    message(FATAL_ERROR "wixl failed on ${SOURCE}:\n${output}")
endif()

# What wixl cannot write:
# - the PATH entry: the program folder on the system PATH while the component PathEntry is
#   installed ("=" set on install, "-" removed on removal, "*" the system's variable; ";[~]"
#   keeps what PATH held), with the actions that write and remove it. The folder goes first:
#   Wine removes an entry with the ";" after it, so one at the end would leave a ";" behind,
#   and an empty entry ends its command prompt's search of the PATH;
# - upgrades from a package of the same version: Windows Installer compares only the first
#   three numbers, so a package that differs in the fourth alone would otherwise install beside
#   the older one. Its row of the Upgrade table gets VersionMaxInclusive (0x200) next to
#   MigrateFeatures (1), which keeps the features chosen for the older one;
# - shortcuts to the program files: wixl writes every shortcut advertised (its target the
#   feature), which Windows shows without the program's icon and checks the installation
#   before it starts the program.
execute_process(COMMAND ${MSIBUILD} ${part} ${shortcut_queries}
    -q "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)"
    -q "INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) VALUES ('PathEntry', '=-*PATH', '[INSTALLDIR];[~]', 'PathEntry')"
    -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)"
    -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)"
    -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
    -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('{${UPGRADE_CODE}}', '${VERSION}', 513, 'WIX_UPGRADE_DETECTED')"
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
    file(REMOVE ${part})
    message(FATAL_ERROR "msibuild failed on ${part}:\n${output}")
endif()
file(RENAME ${part} ${PACKAGE})
