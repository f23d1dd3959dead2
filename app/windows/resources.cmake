# The Windows side of the program: a window program (no console beside it) with
# its icon and version as resources. The .ico is put together from the PNGs that
# packaging/ renders from the drawings in assets/.
# Qt is static here: linking it pulls in its plugins by expressions that name Qt's
# own targets, which must be known in this folder too.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

find_program(QUIZ_ICOTOOL icotool)
if(NOT QUIZ_ICOTOOL)
    message(FATAL_ERROR "icotool makes the Windows icon; install icoutils (scripts/setup-debian.sh)")
endif()

set(png_dir ${PROJECT_BINARY_DIR}/packaging/icons)
set(QUIZ_WINDOWS_ICON ${CMAKE_CURRENT_BINARY_DIR}/morvalis-quiz.ico)
# Windows draws 16, 24, 32 and 48 pixels from bitmaps; 256 is kept as PNG, as
# Windows Vista and later read it.
set(small_pngs)
foreach(size 16 24 32 48)
    list(APPEND small_pngs ${png_dir}/${size}x${size}/morvalis-quiz.png)
endforeach()
set(large_png ${png_dir}/256x256/morvalis-quiz.png)
add_custom_command(OUTPUT ${QUIZ_WINDOWS_ICON}
    COMMAND ${QUIZ_ICOTOOL} --create --output=${QUIZ_WINDOWS_ICON} ${small_pngs} --raw=${large_png}
    DEPENDS ${small_pngs} ${large_png} quiz_icons
    COMMENT "Putting the Windows icon together" VERBATIM)

set(QUIZ_WINDOWS_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/windows/morvalis-quiz.manifest)
set(rc ${CMAKE_CURRENT_BINARY_DIR}/morvalis-quiz.rc)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/morvalis-quiz.rc.in ${rc} @ONLY)
set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${QUIZ_WINDOWS_ICON};${QUIZ_WINDOWS_MANIFEST}")
target_sources(morvalis-quiz PRIVATE ${rc} ${QUIZ_WINDOWS_ICON})
set_target_properties(morvalis-quiz PROPERTIES WIN32_EXECUTABLE ON)
# The program at the top of the build folder, where a Windows installer picks it up.
set_target_properties(morvalis-quiz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# The symbol table is half the size of a static Qt program; a shipped Release has none.
target_link_options(morvalis-quiz PRIVATE $<$<CONFIG:Release>:-s>)
# No link time in the PE header, so that two builds of one commit are the same bytes.
target_link_options(morvalis-quiz PRIVATE -Wl,--no-insert-timestamp)
# Qt's settings from the program itself, never from a qt.conf beside it (windows/qt.conf).
qt_add_resources(morvalis-quiz qt_settings PREFIX /qt/etc BASE windows FILES windows/qt.conf)
