// A command button whose face is painted in its own colour and whose caption
// runs on to a second line when it is wider than the button.
#pragma once

#include <QColor>
#include <QPushButton>

namespace quiz::forms {

class StrayInput;

class CommandButton : public QPushButton {
    Q_OBJECT

public:
    // The button tells strayInput of each press by a key or a click, so that
    // what follows of that key or click presses nothing.
    CommandButton(QWidget* parent, StrayInput& strayInput);

    // The colour of the face; an invalid colour leaves the platform's face.
    void SetFace(const QColor& face) { face_ = face; }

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
    // click would press that one. The stray input filter drops the second
    // click whole, from the release told it here; a double-click event that
    // reaches a button all the same is never a press of it.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor face_;
    StrayInput& strayInput_;
};

}  // namespace quiz::forms
