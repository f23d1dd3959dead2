#include "ui/forms/command_button.h"

#include <qdrawutil.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <cmath>

#include "ui/forms/double_click.h"
#include "ui/forms/focus_rectangle.h"

namespace quiz::ui {

namespace {
constexpr int BevelWidth = 2;     // the classic raised frame: light and dark lines
constexpr int CaptionMargin = 3;  // room between the bevel and a wrapped caption

// A caption of one line has its ink centred in the face (rounded up), so that
// it keeps clear of the focus mark on the lowest buttons, pressed or not; a
// caption wider than its button runs on to a second line, the lines centred.
void DrawCaption(QPainter& painter, const QRect& face, const QString& caption, QPoint press) {
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect room = face.adjusted(CaptionMargin, 0, -CaptionMargin, 0);
    const int width = metrics.horizontalAdvance(caption);
    if (width > room.width()) {
        painter.drawText(room.translated(press), Qt::AlignCenter | Qt::TextWordWrap, caption);
        return;
    }
    const QRect ink = metrics.tightBoundingRect(caption);  // around the baseline
    const int baseline = face.top() + (face.height() - ink.height()) / 2 - ink.top();
    painter.drawText(QPoint(room.left() + (room.width() - width) / 2, baseline) + press, caption);
}

// Where and when the last press of any command button, in any window, ended.
struct ButtonRelease {
    QPointF Global;
    quint64 Timestamp = 0;
    bool Pending = false;  // no press has come since
};
ButtonRelease lastRelease;

// Whether a press is the second click of a double click whose first click
// pressed a command button: soon enough after it and where it was.
bool SecondClick(const QMouseEvent& press) {
    if (!lastRelease.Pending || press.button() != Qt::LeftButton) return false;
    const QStyleHints& hints = *QGuiApplication::styleHints();
    const QPointF moved = press.globalPosition() - lastRelease.Global;
    return press.timestamp() - lastRelease.Timestamp <
               static_cast<quint64>(hints.mouseDoubleClickInterval()) &&
           std::abs(moved.x()) <= DoubleClickDistance() &&
           std::abs(moved.y()) <= DoubleClickDistance();
}

// The second click of a double click is being dropped, from its press to its
// release.
bool droppingClick = false;

// The key that last pressed a command button, and when: Enter presses on its
// press, the space bar on its release.
struct ButtonKey {
    int Key = 0;
    quint64 Timestamp = 0;
    bool Held = false;      // not released since
    bool Guarding = false;  // no other key pressed, nor the mouse, since
};
ButtonKey lastKey;

bool PressingKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

bool CommandButton::StrayClick(const QMouseEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            droppingClick = SecondClick(event);
            lastRelease.Pending = false;
            lastKey.Guarding = false;  // a Space or Enter after a click is meant
            return droppingClick;
        case QEvent::MouseButtonDblClick:
            return droppingClick;
        case QEvent::MouseButtonRelease: {
            const bool dropped = droppingClick && event.button() == Qt::LeftButton;
            if (dropped) droppingClick = false;
            return dropped;
        }
        default:
            return false;
    }
}

bool CommandButton::StrayKey(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) {
        const bool stray = lastKey.Held && event.key() == lastKey.Key;
        if (stray && event.type() == QEvent::KeyRelease && !event.isAutoRepeat())
            lastKey.Held = false;
        return stray;
    }
    // A new press: the key was released meanwhile, even where its release
    // went to no window of ours.
    if (event.key() == lastKey.Key) lastKey.Held = false;
    const auto interval =
        static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const bool again = lastKey.Guarding && PressingKey(event.key()) &&
                       event.timestamp() - lastKey.Timestamp < interval;
    lastKey.Guarding = again;
    if (again) {
        lastKey.Key = event.key();
        lastKey.Held = true;
    }
    return again;
}

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

void CommandButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool sunken = isDown();
    const QBrush face(face_.isValid() ? face_ : palette().color(QPalette::Button));
    qDrawWinButton(&painter, rect(), palette(), sunken, &face);

    const QRect inside = rect().adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    painter.setPen(palette().color(QPalette::ButtonText));
    DrawCaption(painter, inside, text(), sunken ? QPoint(1, 1) : QPoint());

    // The mark shows from the first showing on, not only once the pupil has
    // used the keyboard: it tells where a press of the space bar goes. It lies
    // on the face's outermost pixels, so that it stays clear of the caption
    // even on the lowest buttons.
    if (hasFocus()) DrawFocusRectangle(painter, inside, palette().color(QPalette::ButtonText));
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter presses the focused button, once however long it is held.
            if (!event->isAutoRepeat()) {
                lastKey = {event->key(), event->timestamp(), true, true};
                click();
            }
            return event->accept();
        // An arrow key moves the focus along the tab order, also from a button
        // that its window keeps in a group of its own.
        case Qt::Key_Down:
        case Qt::Key_Right:
            focusNextChild();
            return event->accept();
        case Qt::Key_Up:
        case Qt::Key_Left:
            focusPreviousChild();
            return event->accept();
        default:
            QPushButton::keyPressEvent(event);
    }
}

void CommandButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && isDown())
        lastKey = {event->key(), event->timestamp(), false, true};
    QPushButton::keyReleaseEvent(event);
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isDown())
        lastRelease = {event->globalPosition(), event->timestamp(), true};
    QPushButton::mouseReleaseEvent(event);
}

void CommandButton::mouseDoubleClickEvent(QMouseEvent* event) {
    lastRelease.Pending = false;
    event->accept();
}

}  // namespace quiz::ui
