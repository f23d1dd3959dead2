// A frame with a caption: an etched border around its controls, filled flat in
// its own colour (Fusion would shade the inside a little darker). The option
// buttons placed in a frame form its exclusive group.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>

namespace quiz::ui {

class OptionButton;

class Frame : public QGroupBox {
    Q_OBJECT

public:
    Frame(const QString& caption, QWidget* parent);

    // Puts an option button into the frame's group under its number, 1 for
    // the first. Selecting one option of the group clears the others.
    void AddOption(OptionButton* option, int number);

signals:
    // An option of the group became the selected one, by a click, a key, or
    // a screen reader's or switch's toggle action (which clicks nothing).
    // Writing an option's Value is no choice and is not signalled.
    void OptionChosen(int number);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OptionToggled(int number, bool selected);

    QButtonGroup options_;
};

}  // namespace quiz::ui
