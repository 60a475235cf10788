# Run by `cmake --install`, which knows the prefix only then. The desktop entry names the program by where it is
# installed, because a folder such as ~/.local/bin may be off the PATH of the desktop. Needs ENTRY_SOURCE, ENTRY and
# PROGRAMS, the folder of the programs, which may be relative to the prefix.

cmake_path(ABSOLUTE_PATH PROGRAMS BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE exec)
set(exec "${exec}/tidewheel")
# Quoted for the Exec key, which takes a backslash before \ " ` and $; the file doubles every backslash.
string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
foreach(character IN ITEMS "\"" "`" "$")
    string(REPLACE "${character}" "\\\\${character}" exec "${exec}")
endforeach()
string(REPLACE "%" "%%" exec "\"${exec}\"")
configure_file("${ENTRY_SOURCE}" "${ENTRY}" @ONLY)
