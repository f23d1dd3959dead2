#include "ui/forms/option_button.h"

#include <QApplication>
#include <QKeyEvent>

namespace quiz::ui {

bool OptionButton::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void OptionButton::keyPressEvent(QKeyEvent* event) {
    QRadioButton::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            break;
        default:
            return;
    }
    // Qt moves the focus, and moves the selection with it only when this
    // option was the chosen one.
    auto* landed = dynamic_cast<OptionButton*>(QApplication::focusWidget());
    if (landed && landed != this && !landed->isChecked()) landed->click();
}

}  // namespace quiz::ui
