# One static library a layer. The tests and the include check read the same declarations.

# The .cpp files below the given folders of `root`.
function(sources_below result root)
    list(TRANSFORM ARGN REPLACE "(.+)" "${root}/\\1/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# add_layer(name FOLDERS folders-below-src... [USES lower-layers...] [LIBRARIES outside-libraries...])
function(add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES;LIBRARIES")
    sources_below(sources "${PROJECT_SOURCE_DIR}/src" ${arg_FOLDERS})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")  # a layer's main.cpp is a program of its own
    add_library(${name} STATIC ${sources} "${PROJECT_BINARY_DIR}/empty.cpp")
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_LIBRARIES})

    set(visible ${arg_FOLDERS})
    foreach(lower IN LISTS arg_USES)
        get_target_property(folders ${lower} VISIBLE_FOLDERS)
        list(APPEND visible ${folders})
    endforeach()
    list(REMOVE_DUPLICATES visible)
    set_target_properties(${name} PROPERTIES FOLDERS "${arg_FOLDERS}" USES "${arg_USES}" VISIBLE_FOLDERS "${visible}")
    set_property(GLOBAL APPEND PROPERTY LAYERS ${name})

    if("stage" IN_LIST visible)
        target_precompile_headers(${name} REUSE_FROM gui-headers)
    else()
        target_precompile_headers(${name} REUSE_FROM core-headers)
    endif()
endfunction()
