# Runs the check of the order of a folder's parts on a folder of two parts, a low one and a high one, each file of the
# low part in turn including a header of the high part in one of the ways that a compiler finds it: each is refused,
# and what a part may include passes.

set(folder "${WORK}/parts")
file(REMOVE_RECURSE "${folder}")
file(WRITE "${folder}/High.h" "#pragma once\n")
file(WRITE "${folder}/High.cpp" "#include \"High.h\"\n#include \"parts/Low.h\"\n#include <parts/Low.h>\n#include <vector>\n")
file(WRITE "${folder}/Low.h" "#pragma once\n")

function(check_with include expected)
    file(WRITE "${folder}/Low.cpp" "#include \"Low.h\"\n${include}\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${folder}" -DPREFIX=parts -DPARTS=Low:High -P "${CHECK}"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # CMake wraps the lines of its errors.
    string(REGEX REPLACE "[ \n]+" " " said "${output}")
    if(expected STREQUAL "refused" AND (status EQUAL 0 OR NOT said MATCHES "Low.cpp: ${include} goes against the order"))
        message(SEND_ERROR "${include} in the low part was let through:\n${output}")
    elseif(expected STREQUAL "passes" AND NOT status EQUAL 0)
        message(SEND_ERROR "${include} in the low part was refused:\n${output}")
    endif()
endfunction()

check_with("#include \"High.h\"" refused)
check_with("#include \"parts/High.h\"" refused)
check_with("#include <parts/High.h>" refused)
check_with("#include <High.h>" passes)
check_with("#include <vector>" passes)
