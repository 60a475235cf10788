# The `assets` target assembles the application folder from assets/app (see docs/pictures.md).

file(GLOB picture_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tools/pictures/*.cpp")
add_executable(pictures ${picture_sources})
target_link_libraries(pictures PRIVATE Qt6::Gui Qt6::Svg pugixml::pugixml)

# It runs at every build, because only the tool knows which drawings borrow from which.
add_custom_target(assets ALL
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:pictures> assemble "${PROJECT_SOURCE_DIR}/assets/app" "${TIDEWHEEL_APP_DIR}"
            "${CMAKE_BINARY_DIR}/assembled-assets.json"
    COMMENT "Assembling the application folder"
    VERBATIM)
add_dependencies(assets pictures)
