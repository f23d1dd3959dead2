// A command button whose face is painted in its own colour and whose caption
// runs on to a second line when it is wider than the button.
#pragma once

#include <QColor>
#include <QPushButton>

namespace quiz::ui {

class CommandButton : public QPushButton {
public:
    explicit CommandButton(QWidget* parent);

    // The colour of the face; an invalid colour leaves the platform's face.
    void SetFace(const QColor& face) { face_ = face; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The second click of a double click is not a second press: the buttons of
    // the step row overlap, so it would land on the next button and press it.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor face_;
};

}  // namespace quiz::ui
