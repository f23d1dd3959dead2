# The static Qt the Windows build links: the one scripts/build-qt-windows.sh builds
# into its cache, at the folder named by the hash of its recipe, which the script
# prints without building anything. Another Qt is taken from QUIZ_QT_WINDOWS.
#
# Read at every configure, so that a changed recipe (the script, its patch of the
# source, the toolchain file, Debian's Qt or compiler upgraded) moves the build onto the Qt of that recipe; the
# cache entries that pointed into the old Qt are dropped and found anew.
set(QUIZ_QT_WINDOWS "" CACHE PATH
    "The static Qt for Windows; empty: the one scripts/build-qt-windows.sh builds")

set(quiz_qt_script ${PROJECT_SOURCE_DIR}/scripts/build-qt-windows.sh)
if(QUIZ_QT_WINDOWS)
    set(quiz_qt_prefix ${QUIZ_QT_WINDOWS})
    set(quiz_qt_missing "no Qt for Windows at QUIZ_QT_WINDOWS=${QUIZ_QT_WINDOWS}")
else()
    execute_process(COMMAND ${quiz_qt_script} --print-prefix
                    OUTPUT_VARIABLE quiz_qt_prefix ERROR_VARIABLE quiz_qt_error
                    RESULT_VARIABLE quiz_qt_status OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT quiz_qt_status EQUAL 0 OR NOT quiz_qt_prefix)
        message(FATAL_ERROR "${quiz_qt_error}")
    endif()
    set(quiz_qt_missing "the static Qt for Windows is not built (${quiz_qt_prefix}): run scripts/build-qt-windows.sh or make windows (once, about 6 min)")
    # The recipe lives in the script, its patch and the toolchain file.
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${quiz_qt_script} ${PROJECT_SOURCE_DIR}/scripts/qt-6.4.2-windows.patch
                 ${PROJECT_SOURCE_DIR}/scripts/qt-6.8.2-windows.patch
                 ${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake)
endif()
if(NOT EXISTS ${quiz_qt_prefix}/lib/cmake/Qt6/Qt6Config.cmake
   OR (NOT QUIZ_QT_WINDOWS AND NOT EXISTS ${quiz_qt_prefix}/.complete))
    message(FATAL_ERROR "${quiz_qt_missing}")
endif()

# A Qt of another recipe than the last configure's: what was found in it goes.
if(QUIZ_QT_WINDOWS_IN_USE AND NOT QUIZ_QT_WINDOWS_IN_USE STREQUAL quiz_qt_prefix)
    get_cmake_property(quiz_cache_entries CACHE_VARIABLES)
    foreach(entry ${quiz_cache_entries})
        string(FIND "${${entry}}" "${QUIZ_QT_WINDOWS_IN_USE}/" position)
        if(position EQUAL 0)
            unset(${entry} CACHE)
        endif()
    endforeach()
    message(STATUS "Qt for Windows: ${QUIZ_QT_WINDOWS_IN_USE} replaced")
endif()
set(QUIZ_QT_WINDOWS_IN_USE ${quiz_qt_prefix} CACHE INTERNAL "The Qt for Windows found")
message(STATUS "Qt for Windows: ${quiz_qt_prefix}")

# The toolchain file searches packages only under its find roots.
list(APPEND CMAKE_PREFIX_PATH ${quiz_qt_prefix})
list(APPEND CMAKE_FIND_ROOT_PATH ${quiz_qt_prefix})

# A static Qt links its plugins (the windows platform, the ico reader, the styles)
# into each program through its plugin packages, which find_package(Qt6) includes
# unless QT_SKIP_AUTO_PLUGIN_INCLUSION is on. Debian's qt6-base 6.8 turns it on by
# default (debian/patches/enable_skip_plugins.patch), which the Windows Qt built from
# that source inherits: a program built against it would link no platform plugin and
# stop at start with "no Qt platform plugin could be initialized". Qt 6.4 has no
# default and includes them.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
