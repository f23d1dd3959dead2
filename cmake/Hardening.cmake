# Debian's hardening flags (dpkg-buildflags with hardening=+all) for every build that
# is optimised and not instrumented by the sanitizers: stack protector strong,
# _FORTIFY_SOURCE, PIE, full RELRO with BIND_NOW, and CET where the compiler has it.
# A package build hands the same flags in through CXXFLAGS, CPPFLAGS and LDFLAGS;
# a _FORTIFY_SOURCE given there is left as it is.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(QUIZ_HARDENING "Build with Debian's hardening flags" ON)

if(QUIZ_HARDENING AND NOT QUIZ_SANITIZERS)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)

    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    check_cxx_compiler_flag(-fcf-protection QUIZ_HAVE_CF_PROTECTION)
    if(QUIZ_HAVE_CF_PROTECTION)
        add_compile_options(-fcf-protection)
    endif()

    # _FORTIFY_SOURCE needs the optimiser; glibc warns without it, and warnings are errors.
    if(NOT "${CMAKE_CXX_FLAGS} $ENV{CPPFLAGS}" MATCHES "_FORTIFY_SOURCE")
        add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()

    check_linker_flag(CXX "LINKER:-z,relro,-z,now" QUIZ_HAVE_BIND_NOW)
    if(QUIZ_HAVE_BIND_NOW)
        add_link_options(LINKER:-z,relro,-z,now)
    endif()
endif()
