# Fails when a file in FOLDER includes a header of PREFIX/ from a part above its own, or from none, or when a file
# belongs to no part. PARTS lists the folder's parts from the lowest up, separated by ":", each the names of its files
# without their endings, separated by ",". The files of a part may include one another.

string(REPLACE ":" ";" parts "${PARTS}")
set(level 0)
foreach(part IN LISTS parts)
    string(REPLACE "," ";" names "${part}")
    foreach(name IN LISTS names)
        set(level_${name} ${level})
    endforeach()
    math(EXPR level "${level} + 1")
endforeach()

file(GLOB files "${FOLDER}/*.h" "${FOLDER}/*.cpp")
foreach(file IN LISTS files)
    get_filename_component(name "${file}" NAME_WE)
    if(NOT DEFINED level_${name})
        message(SEND_ERROR "${file} is in none of the parts of ${PREFIX}")
        continue()
    endif()
    # A header of the folder may also be named without it, as the compiler finds it beside the file; in angle
    # brackets, only with it.
    file(STRINGS "${file}" includes REGEX "^ *# *include (\"(${PREFIX}/)?[^/\"]*|<${PREFIX}/[^/>]*)\\.h[\">]")
    foreach(include IN LISTS includes)
        string(REGEX REPLACE "^ *# *include [\"<](${PREFIX}/)?([^\">]*)\\.h.*$" "\\2" included "${include}")
        if(NOT include MATCHES "[\"<]${PREFIX}/" AND NOT EXISTS "${FOLDER}/${included}.h")
            continue()
        endif()
        if(NOT DEFINED level_${included} OR level_${included} GREATER level_${name})
            message(SEND_ERROR "${file}: ${include} goes against the order of the parts of ${PREFIX}")
        endif()
    endforeach()
endforeach()
