#include "forms/command_button.h"

#include <qdrawutil.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "forms/focus_rectangle.h"
#include "forms/stray_input.h"

namespace quiz::forms {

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
}  // namespace

CommandButton::CommandButton(QWidget* parent, StrayInput& strayInput)
    : QPushButton(parent), strayInput_(strayInput) {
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
                strayInput_.ButtonPressedByKey(*event);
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
        strayInput_.ButtonPressedByKey(*event);
    QPushButton::keyReleaseEvent(event);
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isDown()) strayInput_.ButtonClicked(*event);
    QPushButton::mouseReleaseEvent(event);
}

void CommandButton::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace quiz::forms
