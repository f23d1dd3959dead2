// Windows looks for a DLL that a program imports in the program's own folder first,
// unless the program asks otherwise. The quiz is unpacked anywhere, a share the whole
// class can write to among them, where a version.dll or dwmapi.dll put beside it would
// run inside the session of everyone who starts the quiz. This structure asks Windows
// (10 from version 1607) to take every DLL the program imports from System32 alone.
//
// The loader finds it through the load-configuration entry of the PE header, which
// pe_load_config.py writes after linking: the GNU ld of Debian 12 leaves that entry
// empty. It is looked for there in a section of its own, which the stripped program
// keeps.
#include <windows.h>

namespace {

constexpr IMAGE_LOAD_CONFIG_DIRECTORY64 SystemDllsOnly() {
    IMAGE_LOAD_CONFIG_DIRECTORY64 config{};
    config.Size = sizeof(IMAGE_LOAD_CONFIG_DIRECTORY64);
    // mingw-w64's header has DependentLoadFlags under its old name, Reserved1: the
    // WORD after CSDVersion.
    config.Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32;
    return config;
}

}  // namespace

extern "C" {
extern const IMAGE_LOAD_CONFIG_DIRECTORY64 _load_config_used;
__attribute__((
    section(".loadcfg"))) constinit const IMAGE_LOAD_CONFIG_DIRECTORY64 _load_config_used =
    SystemDllsOnly();
}
