// A window built from its stored description, with what the quiz uses of a
// forms run time: the controls found by name once, the selection of an option
// button, the Value of an option button and the window's close request.
// Showing and hiding are QWidget's own.
#pragma once

#include <QButtonGroup>
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/forms/form_description.h"
#include "ui/forms/text.h"

class QAbstractButton;

namespace quiz::ui {

class Form : public QWidget {
public:
    explicit Form(const FormDescription& description);

    // The control of that name (its objectName) as the class it was built as.
    // A name the description does not hold, or another class, is a fault in
    // the window's code and throws when the window is built.
    template <class W>
    W& Control(std::string_view name) const {
        auto* widget = dynamic_cast<W*>(controls_.value(ToQString(name), nullptr));
        if (!widget)
            throw std::logic_error("window " + objectName().toStdString() + " has no control " +
                                   std::string(name) + " of the class asked for");
        return *widget;
    }

    // Handlers. The selection of an option button (numbered from 1 in the order
    // of its group) comes from the pupil, never from SetValue; a close request
    // comes from the window's title bar.
    void OnOptionChosen(std::function<void(int option)> handler);
    void OnCloseRequest(std::function<void()> handler);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A window shown lies wholly on its screen and asks to be the active one,
    // so that the keys go to it; a window manager that activates new windows
    // does the same, xfwm4 does not always, nor a compositor without a seat.
    void showEvent(QShowEvent* event) override;
    // A window of fixed size is never maximised or made full screen, even where
    // the frame offers it anyway (Qt's own title bar on Wayland has the box).
    void changeEvent(QEvent* event) override;

private:
    QWidget* Build(const ControlDescription& control, QWidget* container);

    QHash<QString, QWidget*> controls_;
    QHash<QString, QButtonGroup*> optionGroups_;  // one exclusive group per container
    std::function<void(int)> onOptionChosen_;
    std::function<void()> onClose_;
};

// The Value of an option button. Writing false to every option button of a
// frame leaves none selected.
void SetValue(QAbstractButton& optionButton, bool selected);

}  // namespace quiz::ui
