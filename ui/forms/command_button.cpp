#include "ui/forms/command_button.h"

#include <qdrawutil.h>

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace quiz::ui {

namespace {
constexpr int BevelWidth = 2;     // the classic raised frame: light and dark lines
constexpr int FocusInset = 4;     // the dotted focus frame sits inside the bevel
constexpr int CaptionMargin = 3;  // room between the bevel and a wrapped caption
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

void CommandButton::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace quiz::ui
