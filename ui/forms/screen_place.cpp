#include "forms/screen_place.h"

#include <algorithm>

namespace quiz::forms {

namespace {

// Room a window manager's frame takes before the window is first mapped and its
// size is known: a title bar above, a border around.
constexpr QMargins AssumedFrame(8, 32, 8, 8);

}  // namespace

QPoint PlaceOnScreen(const QRect& client, QMargins frame, const QRect& screen) {
    if (frame.isNull()) frame = AssumedFrame;
    const QRect room = screen.marginsRemoved(frame);
    const int x = std::clamp(client.x(), room.left(),
                             std::max(room.left(), room.right() + 1 - client.width()));
    const int y = std::clamp(client.y(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - client.height()));
    return {x, y};
}

}  // namespace quiz::forms
