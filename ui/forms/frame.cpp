#include "ui/forms/frame.h"

#include <qdrawutil.h>

#include <QPainter>

namespace quiz::ui {

namespace {
constexpr int CaptionIndent = 6;  // where the caption breaks into the top line
constexpr int CaptionPadding = 2;
}  // namespace

void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect border = rect().adjusted(0, metrics.height() / 2, 0, 0);
    qDrawShadeRect(&painter, border, palette(), true, 1);
    if (title().isEmpty()) return;

    const QRect caption(CaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * CaptionPadding,
                        metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace quiz::ui
