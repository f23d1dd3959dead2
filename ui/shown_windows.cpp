/*
 * Moves windows onto the screen and activates them as they are shown. The event filter measures a
 * window's client area and frame, lets PlaceOnScreen clamp the client's corner, and moves the
 * window if that corner changed. It returns false on every path, so it never stops an event
 * itself.
 */
#include "ui/shown_windows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace quiz::ui {

namespace {

// Room a window manager's frame takes before the window is first mapped and its
// size is known: a title bar above, a border around.
constexpr QMargins AssumedFrame(8, 32, 8, 8);

}  // namespace

QPoint PlaceOnScreen(const QRect& client, QMargins frame, const QRect& screen) {
    if (frame.isNull()) frame = AssumedFrame;
    const QRect room = screen.marginsRemoved(frame);
    // The max keeps the upper bound from falling below the lower, which std::clamp forbids. On a
    // 1024x768 screen at 0,0 with no known frame, a client 500 wide gets x from 8 to 516.
    const int x = std::clamp(client.x(), room.left(),
                             std::max(room.left(), room.right() + 1 - client.width()));
    const int y = std::clamp(client.y(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - client.height()));
    return {x, y};
}

bool ShownWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow()) return false;
    if (QScreen* screen = window->screen()) {
        const QRect client = window->geometry();
        const QMargins frame(client.left() - window->frameGeometry().left(),
                             client.top() - window->frameGeometry().top(),
                             window->frameGeometry().right() - client.right(),
                             window->frameGeometry().bottom() - client.bottom());
        const QPoint place = PlaceOnScreen(client, frame, screen->availableGeometry());
        // move() places the frame's corner, so the client's place is shifted by the offset between
        // the two.
        if (place != client.topLeft()) window->move(place + (window->pos() - client.topLeft()));
    }
    window->activateWindow();
    return false;
}

}  // namespace quiz::ui
