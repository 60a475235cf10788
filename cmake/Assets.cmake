# The `assets` target assembles the application folder from assets/app (see docs/pictures.md).

set(tool "${PROJECT_SOURCE_DIR}/tools/pictures")
add_library(picture-steps STATIC "${tool}/Assembler.cpp" "${tool}/ContactSheet.cpp" "${tool}/SvgInliner.cpp")
target_include_directories(picture-steps PUBLIC "${tool}")
target_link_libraries(picture-steps PUBLIC Qt6::Gui Qt6::Svg pugixml::pugixml)
add_executable(pictures "${tool}/main.cpp")
target_link_libraries(pictures PRIVATE picture-steps)

# It runs at every build, because only the tool knows which drawings borrow from which. Under ThreadSanitizer it reports
# nothing: Qt's thread pool takes its turns in code that the sanitizer cannot see.
add_custom_target(assets ALL
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS=report_bugs=0
            $<TARGET_FILE:pictures> assemble "${PROJECT_SOURCE_DIR}/assets/app" "${TIDEWHEEL_APP_DIR}"
            "${CMAKE_BINARY_DIR}/assembled-assets.json"
    COMMENT "Assembling the application folder"
    VERBATIM)
add_dependencies(assets pictures)

# The shipped result files and the gateway's data, both expanded from one catalogue.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(catalogue_tool "${PROJECT_SOURCE_DIR}/tools/build_catalogue.py")
set(catalogue_source "${PROJECT_SOURCE_DIR}/assets/catalogue.json")
add_custom_command(OUTPUT "${TIDEWHEEL_APP_DIR}/catalogue/answers.json"
    COMMAND Python3::Interpreter "${catalogue_tool}" "${catalogue_source}" "${TIDEWHEEL_APP_DIR}"
    DEPENDS "${catalogue_tool}" "${catalogue_source}"
    COMMENT "Expanding the catalogue"
    VERBATIM)
add_custom_target(catalogue DEPENDS "${TIDEWHEEL_APP_DIR}/catalogue/answers.json")
add_dependencies(assets catalogue)
