# Run by `cmake --install`, which knows the prefix only then. The desktop entry names the program by where it is
# installed, because a folder such as ~/.local/bin may be off the PATH of the desktop. It is written straight into
# the installation, so that the build tree, which may be shared or read-only, stays as it is. Needs ENTRY_SOURCE,
# ENTRIES, the folder of desktop entries, and PROGRAMS, the folder of the programs; both may be relative to the prefix.

cmake_path(ABSOLUTE_PATH PROGRAMS BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE exec)
set(exec "${exec}/tidewheel")
# Quoted for the Exec key, which takes a backslash before \ " ` and $; the file doubles every backslash.
string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
foreach(character IN ITEMS "\"" "`" "$")
    string(REPLACE "${character}" "\\\\${character}" exec "${exec}")
endforeach()
string(REPLACE "%" "%%" exec "\"${exec}\"")

cmake_path(ABSOLUTE_PATH ENTRIES BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE entries)
set(entry "$ENV{DESTDIR}${entries}/tidewheel.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${ENTRY_SOURCE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
