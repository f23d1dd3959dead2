// What the running desktop publishes as XSETTINGS, read without a platform
// theme: through the X connection Qt already has.
#pragma once

#include "ui/forms/xsettings.h"

namespace quiz::ui {

// The integer settings published on the program's X screen. None when the
// program is not on X (Wayland, offscreen), when no settings manager runs or
// when what it publishes is malformed.
XSettingsIntegers PublishedXSettings();

}  // namespace quiz::ui
