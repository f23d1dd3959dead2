# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the posix threads
# variant (std::thread, std::mutex and the rest need it).
#
# Used for the static Qt (scripts/build-qt-windows.sh) and for the program
# (make windows). The Windows Qt is found through CMAKE_PREFIX_PATH; its host tools
# (moc, rcc, uic) are Debian's own Qt 6 of the same version, under QT_HOST_PATH.
# Changing this file changes the Qt recipe, so the Qt build script rebuilds Qt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUIZ_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUIZ_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUIZ_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUIZ_MINGW_TRIPLET}-windres)

# Libraries, headers and CMake packages only from the mingw-w64 tree and the prefixes
# given (the Windows Qt); programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUIZ_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's host Qt keeps its CMake packages under the multiarch folder.
if(NOT DEFINED QT_HOST_PATH)
    set(QT_HOST_PATH /usr CACHE PATH "The Qt whose tools run on the build machine")
endif()
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake
        CACHE PATH "The host Qt's CMake packages")
endif()
