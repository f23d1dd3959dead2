// An option button as on the classic platform: its whole rectangle takes a
// click, and an arrow key moves the selection to the option it lands on.
#pragma once

#include <QRadioButton>

namespace quiz::ui {

class OptionButton : public QRadioButton {
public:
    explicit OptionButton(QWidget* parent) : QRadioButton(parent) {}

protected:
    // A click anywhere inside the control selects it, not only on its circle.
    bool hitButton(const QPoint& position) const override;
    // An arrow key chooses the option the focus lands on, as a click would,
    // whether or not an option of the group was chosen before.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quiz::ui
