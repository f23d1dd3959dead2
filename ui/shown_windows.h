// What the program asks of the window manager for each window it shows: that it
// be the active one, and that it lie wholly on the screen.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>

namespace quiz::ui {

// Where a window's client area goes so that it and its frame lie on the screen:
// its own place when they do, else moved in just far enough; a window larger
// than the screen keeps its title bar at the screen's top-left corner. A frame
// not known yet (before the window is first mapped) counts as a title bar and a
// border of a usual window manager.
QPoint PlaceOnScreen(const QRect& client, QMargins frame, const QRect& screen);

// Installed on the application, it sees every window of the program being shown.
// A window whose stored place would put it partly off its screen (a small
// screen, a large scale) is moved in just far enough, frame included; then it
// asks to be activated, so that the keys go to the window on the screen. A
// window manager that already activates new windows does the same; xfwm4 and
// Wayland compositors without a seat's focus may not.
class ShownWindows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quiz::ui
