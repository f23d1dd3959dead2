# The program's imports from System32 alone (windows/load_config.cpp), and the step
# after linking that points the PE header's load-configuration entry at them. The
# structure is named to the linker as a root, so that --gc-sections (Qt's static
# link asks for it) keeps it though no code refers to it.
find_program(QUIZ_BUILD_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
target_sources(morvalis-quiz PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/windows/load_config.cpp)
target_link_options(morvalis-quiz PRIVATE -Wl,--require-defined=_load_config_used)
add_custom_command(TARGET morvalis-quiz POST_BUILD
    COMMAND ${QUIZ_BUILD_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/windows/pe_load_config.py
            $<TARGET_FILE:morvalis-quiz>
    COMMENT "Pointing the load-configuration entry of morvalis-quiz.exe at its structure"
    VERBATIM)
