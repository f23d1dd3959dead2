// What the running desktop publishes as XSETTINGS, read without a platform
// theme: through the X connection Qt already has.
#pragma once

#include "forms/double_click_limits.h"
#include "ui/platform/linux/xsettings.h"

namespace quiz::ui {

// The integer settings published on the program's X screen. None when the
// program is not on X (Wayland, offscreen), when no settings manager runs or
// when what it publishes is malformed.
XSettingsIntegers PublishedXSettings();

// The double-click time (Net/DoubleClickTime, milliseconds) and distance
// (Net/DoubleClickDistance, pixels) among published settings; one not
// published, or out of range, is below zero.
forms::DoubleClickLimits DoubleClickOf(const XSettingsIntegers& published);

}  // namespace quiz::ui
