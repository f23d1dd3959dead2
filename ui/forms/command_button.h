// A command button whose face is painted in its own colour and whose caption
// runs on to a second line when it is wider than the button.
#pragma once

#include <QColor>
#include <QPushButton>

namespace quiz::ui {

class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent);

    // The colour of the face; an invalid colour leaves the platform's face.
    void SetFace(const QColor& face) { face_ = face; }

    // What a window drops of the input the window system hands it, before Qt
    // moves the focus for it or delivers it to the control with the focus.
    // The second click of a double click whose first click pressed a command
    // button, in any window: its press, the double-click event Qt makes of
    // it, and its release.
    static bool StrayClick(const QMouseEvent& event);
    // The repeats and the release of the key that pressed a command button,
    // for as long as it is held (the focus has moved on, often into a box);
    // and a Space or Enter pressed again within the double-click time of that
    // press with no other key or click between, with its own repeats and
    // release. Times are the events' own.
    static bool StrayKey(const QKeyEvent& event);

protected:
    // The classic face: the stored colour in every state, a raised bevel, a
    // sunken one while pressed, and a dotted rectangle while it has the focus.
    void paintEvent(QPaintEvent* event) override;
    // Enter or Return presses the focused button, as the space bar does; the
    // arrow keys move the focus as Tab and Shift+Tab do.
    void keyPressEvent(QKeyEvent* event) override;
    // The space bar presses on its release.
    void keyReleaseEvent(QKeyEvent* event) override;
    // A double click is one press: a click that hides its button (a step,
    // opening a test, going back to the menu) leaves another button under the
    // pointer, on the step row or in the window shown next, and the second
    // click would press that one. The window drops the second click whole
    // (StrayClick), from the release recorded here; a double-click event that
    // reaches a button all the same is never a press of it.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor face_;
};

}  // namespace quiz::ui
