// A frame with a caption: an etched border around its controls, filled flat in
// its own colour (Fusion would shade the inside a little darker). The option
// buttons placed in a frame form its exclusive group.
//
// A screen reader meets the frame as a grouping named by its caption, which it
// speaks once as the focus comes into the frame. The caption labels none of
// the controls inside: given as QGroupBox's title, Qt would report the frame
// as the label of every one of them, and Orca speaks an option button's label
// as the name of its radio group before the option at every arrow key.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>

namespace quiz::forms {

class OptionButton;

class Frame : public QGroupBox {
    Q_OBJECT

public:
    Frame(const QString& caption, QWidget* parent);

    // The caption drawn into the top line of the border.
    const QString& Caption() const { return caption_; }

    // Puts an option button into the frame's group under its number, 1 for
    // the first. Selecting one option of the group clears the others.
    void AddOption(OptionButton* option, int number);

signals:
    // An option of the group became the selected one, by a click, a key, or
    // a screen reader's or switch's toggle action (which clicks nothing).
    // Writing an option's Value is no choice and is not signalled.
    void OptionSelected(int number);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OptionToggled(int number, bool selected);

    QString caption_;
    QButtonGroup options_;
};

}  // namespace quiz::forms
