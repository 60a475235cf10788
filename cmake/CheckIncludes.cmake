# Fails when a file in one of FOLDERS includes a project header from outside the VISIBLE folders.
# Both are comma-separated lists of folders below ROOT.

string(REPLACE "," ";" folders "${FOLDERS}")
string(REPLACE "," "|" visible "${VISIBLE}")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" includes REGEX "^ *# *include \"")
        foreach(include IN LISTS includes)
            if(NOT include MATCHES "\"(${visible})/" OR include MATCHES "\\.\\./")
                message(SEND_ERROR "${file}: ${include} goes against the order of the layers")
            endif()
        endforeach()
    endforeach()
endforeach()
