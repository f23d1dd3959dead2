#include "forms/option_button.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "forms/focus_rectangle.h"

namespace quiz::forms {

namespace {
// How far an arrow key moves along the group: the next option or the one before.
int ArrowStep(int key) {
    switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            return 1;
        case Qt::Key_Up:
        case Qt::Key_Left:
            return -1;
        default:
            return 0;
    }
}
}  // namespace

void OptionButton::SetValue(bool selected) {
    if (isChecked() == selected) return;
    // An exclusive group refuses to uncheck its checked button; lift the rule
    // for the write.
    QButtonGroup* options = group();
    const QSignalBlocker quiet(options);
    if (!selected && options) options->setExclusive(false);
    setChecked(selected);
    if (!selected && options) options->setExclusive(true);
}

void OptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton look;
    initStyleOption(&look);
    look.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_RadioButton, look);
    if (hasFocus()) DrawFocusRectangle(painter, rect(), palette().color(QPalette::WindowText));
}

bool OptionButton::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void OptionButton::keyPressEvent(QKeyEvent* event) {
    const int step = ArrowStep(event->key());
    QButtonGroup* options = group();
    if (step == 0 || !options) return QRadioButton::keyPressEvent(event);
    // The options are numbered 1 to the size of the group.
    const int count = static_cast<int>(options->buttons().size());
    const int number = (options->id(this) - 1 + step + count) % count + 1;
    QAbstractButton* landed = options->button(number);
    if (!landed) return QRadioButton::keyPressEvent(event);
    landed->setFocus(Qt::OtherFocusReason);
    landed->click();
    event->accept();
}

}  // namespace quiz::forms
