#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <clocale>
#include <cstdlib>
#include <system_error>

#include "ui/platform/desktop.h"

namespace quiz::ui {

namespace {
// A launcher's start-up id, which Qt takes out of the environment (unsetenv)
// while it starts, for the window it shows first. This C library's getenv,
// which fontconfig reads its settings with, may then miss another variable.
bool StartupIdInEnvironment() {
    return std::getenv("DESKTOP_STARTUP_ID") != nullptr ||
           std::getenv("XDG_ACTIVATION_TOKEN") != nullptr;
}
}  // namespace

FontSystemStart::FontSystemStart() {
    // Fontconfig then starts when Qt first asks it for a face, as without a thread.
    if (StartupIdInEnvironment()) return;
    // Qt sets the locale from the environment as it starts; set here first, it
    // no longer changes while fontconfig reads numbers by it, and Qt's own call
    // sets it to the same.
    std::setlocale(LC_ALL, "");
    try {
        starting_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // Fontconfig then starts when Qt first asks it for a face.
    }
}

// The thread allocated in a heap arena of its own, which keeps what its start
// freed: unused, and charged to the program (about 60 kB) until it is trimmed.
void FontSystemStart::Wait() {
    if (!starting_.joinable()) return;
    starting_.join();
    malloc_trim(0);
}

}  // namespace quiz::ui
