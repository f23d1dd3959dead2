#include "forms/stray_input.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

namespace quiz::forms {

namespace {
bool PressingKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

StrayInput::StrayInput(DoubleClickLimits doubleClick, QObject* parent)
    : QObject(parent), doubleClick_(doubleClick) {
    clock_.start();
}

qint64 StrayInput::Now() const {
    return clock_.elapsed();
}

StrayInput::Moment StrayInput::MomentOf(const QInputEvent& event) const {
    return {event.timestamp(), Now()};
}

// Within the double-click time on both clocks. A timestamp that runs
// backwards is on no clock of the window system's and tells nothing.
bool StrayInput::Soon(Moment after, Moment now) const {
    const int interval = doubleClick_.Interval;
    return now.Timestamp >= after.Timestamp &&
           now.Timestamp - after.Timestamp < static_cast<quint64>(interval) &&
           now.Own - after.Own < interval;
}

void StrayInput::ButtonPressedByKey(const QKeyEvent& event) {
    key_ = event.key();
    keyPressed_ = MomentOf(event);
    keyHeld_ = event.type() == QEvent::KeyPress;
    keyGuarding_ = true;
    // The space bar's release may be the first half of an auto-repeat.
    keyReleasedAt_ = keyHeld_ ? 0 : event.timestamp();
}

void StrayInput::ButtonClicked(const QMouseEvent& release) {
    clickAt_ = release.globalPosition();
    clickEnded_ = MomentOf(release);
    clickPending_ = true;
}

bool StrayInput::eventFilter(QObject*, QEvent* event) {
    return Drops(*event);
}

bool StrayInput::Drops(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return DropsKey(static_cast<const QKeyEvent&>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return DropsMouse(static_cast<const QMouseEvent&>(event));
        default:
            return false;
    }
}

bool StrayInput::DropsKey(const QKeyEvent& event) {
    const bool ours = event.key() == key_;
    if (event.type() == QEvent::KeyRelease || event.isAutoRepeat()) {
        const bool stray = keyHeld_ && ours;
        if (stray && event.type() == QEvent::KeyRelease && !event.isAutoRepeat()) {
            keyHeld_ = false;
            keyReleasedAt_ = event.timestamp();
        }
        return stray;
    }
    // The X server repeats a held key as a release and a press of one
    // timestamp; on a busy machine they reach Qt apart, and Qt hands them on
    // as a key released and pressed again. No hand does that within the same
    // millisecond.
    if (ours && keyReleasedAt_ != 0 && event.timestamp() == keyReleasedAt_) {
        keyHeld_ = true;
        keyReleasedAt_ = 0;
        return true;
    }
    keyReleasedAt_ = 0;
    // A new press: the key was released meanwhile, even where its release
    // went to no window of ours.
    if (ours) keyHeld_ = false;
    const Moment now = MomentOf(event);
    const bool again = keyGuarding_ && PressingKey(event.key()) && Soon(keyPressed_, now);
    keyGuarding_ = again;
    if (again) {
        key_ = event.key();
        keyPressed_ = now;
        keyHeld_ = true;
    }
    return again;
}

bool StrayInput::DropsMouse(const QMouseEvent& event) {
    const bool left = event.button() == Qt::LeftButton;
    switch (event.type()) {
        case QEvent::MouseButtonPress: {
            const QPointF moved = event.globalPosition() - clickAt_;
            droppingClick_ = clickPending_ && left && Soon(clickEnded_, MomentOf(event)) &&
                             std::abs(moved.x()) <= doubleClick_.Distance &&
                             std::abs(moved.y()) <= doubleClick_.Distance;
            clickPending_ = false;
            keyGuarding_ = false;  // a Space or Enter after a click is meant
            return droppingClick_;
        }
        case QEvent::MouseButtonDblClick:
            return droppingClick_;
        default: {  // the release
            if (!droppingClick_ || !left) return false;
            // The burst goes on from this click.
            droppingClick_ = false;
            ButtonClicked(event);
            return true;
        }
    }
}

}  // namespace quiz::forms
