#include "forms/frame.h"

#include <qdrawutil.h>

#include <QPainter>

#include "forms/option_button.h"

namespace quiz::forms {

namespace {
constexpr int CaptionIndent = 6;  // where the caption breaks into the top line
constexpr int CaptionPadding = 2;
}  // namespace

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(parent), caption_(caption) {
    setAccessibleName(caption);
    connect(&options_, &QButtonGroup::idToggled, this, &Frame::OptionToggled);
}

void Frame::AddOption(OptionButton* option, int number) {
    options_.addButton(option, number);
}

void Frame::OptionToggled(int number, bool selected) {
    if (selected) emit OptionSelected(number);
}

void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect border = rect().adjusted(0, metrics.height() / 2, 0, 0);
    qDrawShadeRect(&painter, border, palette(), true, 1);
    if (caption_.isEmpty()) return;

    const QRect caption(CaptionIndent, 0, metrics.horizontalAdvance(caption_) + 2 * CaptionPadding,
                        metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, caption_);
}

}  // namespace quiz::forms
