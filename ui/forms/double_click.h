// The double-click time and distance the windows go by: the desktop's, where
// it publishes them, and Qt's own (400 ms, 5 pixels) where it does not.
#pragma once

#include "ui/forms/xsettings.h"

namespace quiz::ui {

// Takes the double-click time and distance from the settings the desktop
// publishes (Net/DoubleClickTime in milliseconds, Net/DoubleClickDistance in
// pixels). A setting that is not published, or out of range, is Qt's
// own. The time goes into Qt's style hints, where Qt's own double clicks
// read it; Qt has no setter for the distance, which is kept here.
void TakeDesktopDoubleClick(const XSettingsIntegers& published);

// The farthest the second click of a double click may land from the first,
// in pixels along each axis.
int DoubleClickDistance();

}  // namespace quiz::ui
