#include "forms/focus_rectangle.h"

#include <QBrush>

namespace quiz::forms {

void DrawFocusRectangle(QPainter& painter, const QRect& area, const QColor& color) {
    const QBrush dots(color, Qt::Dense4Pattern);
    painter.setBrushOrigin(0, 0);
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), dots);
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), dots);
    painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), dots);
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), dots);
}

}  // namespace quiz::forms
