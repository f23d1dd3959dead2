// Where a window goes on its screen: at its stored place, or moved in just far
// enough to lie wholly on the screen (a small screen, a large scale).
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

namespace quiz::forms {

// Where a window's client area goes so that it and its frame lie on the screen:
// its own place when they do, else moved in just far enough; a window larger
// than the screen keeps its title bar at the screen's top-left corner. A frame
// not known yet (before the window is first mapped) counts as a title bar and a
// border of a usual window manager.
QPoint PlaceOnScreen(const QRect& client, QMargins frame, const QRect& screen);

}  // namespace quiz::forms
