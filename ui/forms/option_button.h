// An option button as on the classic platform: its whole rectangle takes a
// click, the arrow keys move the choice round its group, and the focus shows
// as a dotted rectangle.
#pragma once

#include <QRadioButton>

namespace quiz::forms {

class OptionButton : public QRadioButton {
    Q_OBJECT
    // Whether the option is selected. Writing it is the window showing its
    // state, not a choice: the group signals nothing. Writing false to every
    // option of a group leaves none selected.
    Q_PROPERTY(bool value READ Value WRITE SetValue)

public:
    explicit OptionButton(QWidget* parent) : QRadioButton(parent) {}

    bool Value() const { return isChecked(); }
    void SetValue(bool selected);

protected:
    // The style's look, and while the option has the focus the classic dotted
    // rectangle on its outermost pixels in its text colour, in place of the
    // style's faint ring: a pupil who has just come to the group by a key sees
    // where the focus is.
    void paintEvent(QPaintEvent* event) override;
    // A click anywhere inside the control selects it, not only on its circle.
    bool hitButton(const QPoint& position) const override;
    // Down and Right go to the next option of the group, Up and Left to the
    // one before, round from the last to the first and back; the option the
    // focus lands on is chosen, as a click would choose it.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quiz::forms
