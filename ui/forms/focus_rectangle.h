// The classic focus mark of the forms layer's controls.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace quiz::forms {

// A rectangle of every other pixel, in the given colour, on the outermost
// pixels of an area.
void DrawFocusRectangle(QPainter& painter, const QRect& area, const QColor& color);

}  // namespace quiz::forms
