#include "ui/forms/command_button.h"

#include <qdrawutil.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QStyleOptionFocusRect>
#include <cmath>

namespace quiz::ui {

namespace {
constexpr int BevelWidth = 2;     // the classic raised frame: light and dark lines
constexpr int FocusInset = 4;     // the dotted focus frame sits inside the bevel
constexpr int CaptionMargin = 3;  // room between the bevel and a wrapped caption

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
           std::abs(moved.x()) <= hints.mouseDoubleClickDistance() &&
           std::abs(moved.y()) <= hints.mouseDoubleClickDistance();
}
}  // namespace

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

void CommandButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool sunken = isDown();
    const QBrush face(face_.isValid() ? face_ : palette().color(QPalette::Button));
    qDrawWinButton(&painter, rect(), palette(), sunken, &face);

    const QRect inside = rect().adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    QRect caption = inside.adjusted(CaptionMargin, 0, -CaptionMargin, 0);
    if (sunken) caption.translate(1, 1);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextWordWrap, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame shows from the first showing on, not only once the pupil has
        // used the keyboard: it tells where a press of the space bar goes.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = rect().adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset);
        focus.backgroundColor = face.color();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CommandButton::mousePressEvent(QMouseEvent* event) {
    const bool second = SecondClick(*event);
    lastRelease.Pending = false;
    if (second) return event->accept();
    QPushButton::mousePressEvent(event);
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
