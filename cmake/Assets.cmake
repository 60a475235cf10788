# The `assets` target assembles the application folder from assets/app (see docs/pictures.md).

set(tool "${PROJECT_SOURCE_DIR}/tools/pictures")
add_library(picture-steps STATIC "${tool}/Assembler.cpp" "${tool}/ContactSheet.cpp" "${tool}/SvgInliner.cpp")
target_include_directories(picture-steps PUBLIC "${tool}")
target_link_libraries(picture-steps PUBLIC Qt6::Gui Qt6::Svg pugixml::pugixml)
add_executable(pictures "${tool}/main.cpp")
target_link_libraries(pictures PRIVATE picture-steps)

# It runs at every build, because only the tool knows which drawings borrow from which.
add_custom_target(assets ALL
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:pictures> assemble "${PROJECT_SOURCE_DIR}/assets/app" "${TIDEWHEEL_APP_DIR}"
            "${CMAKE_BINARY_DIR}/assembled-assets.json"
    COMMENT "Assembling the application folder"
    VERBATIM)
add_dependencies(assets pictures)
