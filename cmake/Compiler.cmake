# Language level, warnings, sanitizers, and what keeps the build quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The presets choose the optimisation and make warnings errors.
add_compile_options(-fPIC -Wall -Wextra -Wno-missing-field-initializers)
add_compile_definitions(QT_NO_KEYWORDS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these falsely inside std::string, std::optional and counted pointers once it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-use-after-free)
    add_compile_options(-fpch-preprocess)  # lets ccache see the precompiled headers
endif()

if(TIDEWHEEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TIDEWHEEL_THREAD_SANITIZE)
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Nearly all of a program's relocations point into itself, and packed they take a hundredth of the room that the
# loader reads and keeps (2.7 MB in the game). Only ld records the version of the C library that reads them, so the
# programs that are measured for their memory link with it, in the release build, which is slower to link.
function(pack_relocations target)
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-fuse-ld=bfd -Wl,-z,pack-relative-relocs>)
endfunction()

# Trees share the cache. ccache hands the compiler the tree's paths relative to the build folder (its depend mode would
# hand on the absolute ones), so that an object that one tree takes from another's compile names none of the other's
# files. Objects with debug information name their build folder, and so are shared only within a tree. Both are
# shown by tools/shared-cache-check.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
endif()

# A target that only carries a precompiled header, for others to reuse. The headers are all outside the
# project, so that no edit of ours rebuilds them.
function(add_precompiled_header name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LIBRARIES")
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/empty.cpp" CONTENT "")
    add_library(${name} OBJECT "${PROJECT_BINARY_DIR}/empty.cpp")
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

set(CORE_HEADERS <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <stdexcept> <variant> <vector>
    <QByteArray> <QDateTime> <QHash> <QList> <QMap> <QSet> <QString> <QStringList>)
set(GUI_HEADERS ${CORE_HEADERS} <QColor> <QEasingCurve> <QFont> <QImage> <QPainter> <QPainterPath> <QRectF> <QTransform>)
add_precompiled_header(core-headers HEADERS ${CORE_HEADERS} LIBRARIES Qt6::Core)
add_precompiled_header(gui-headers HEADERS ${GUI_HEADERS} LIBRARIES Qt6::Gui)
