#include <fontconfig/fontconfig.h>

#include <clocale>
#include <system_error>

#include "ui/platform/desktop.h"

namespace quiz::ui {

FontSystemStart::FontSystemStart() {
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

}  // namespace quiz::ui
