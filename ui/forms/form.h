// A window built from its stored description, with what the quiz uses of a
// forms run time: the controls found by name, and the window's close request.
// Showing and hiding are QWidget's own.
#pragma once

#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <string_view>

#include "forms/form_description.h"
#include "forms/text.h"

namespace quiz::forms {

class StrayInput;

// Makes screen readers see each form as a window named by its caption, each
// text box as described in accessible_text_box.h, and the window active when
// accessibility starts late as described in late_accessibility.h. Once per
// application, before the first form is built.
void InstallAccessibleForms();

class Form : public QWidget {
    Q_OBJECT

public:
    // strayInput watches the window's input and hears from its command buttons.
    Form(const FormDescription& description, StrayInput& strayInput);

    // The control of that name (its objectName) as the class it was built as.
    // A name the description does not hold, or another class, is a fault in
    // the window's code and throws when the window is built.
    template <class W>
    W& Control(std::string_view name) const {
        auto* widget = findChild<W*>(ToQString(name));
        if (!widget)
            throw std::logic_error("window " + objectName().toStdString() + " has no control " +
                                   std::string(name) + " of the class asked for");
        return *widget;
    }

signals:
    // The pupil asked the window to close, through its title bar or the
    // window manager. The window stays open: what a close means is the
    // window's own decision.
    void CloseRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A window shown lies wholly on its screen and asks to be the active one,
    // so that the keys go to it; a window manager that activates new windows
    // does the same, xfwm4 does not always, nor a compositor without a seat.
    // Its window-system window is watched for stray input from then on, before
    // Qt gives the focus for a press or hands a key to the focused control.
    void showEvent(QShowEvent* event) override;
    // A window of fixed size is never maximised or made full screen, even where
    // the frame offers it anyway (Qt's own title bar on Wayland has the box).
    void changeEvent(QEvent* event) override;
    // Tab and Shift+Tab move along the stored tab order and stop once in an
    // option group: at its chosen option, or with none chosen at the option
    // they meet first. Entering a group chooses nothing.
    bool focusNextPrevChild(bool next) override;

private:
    void Build(const ControlDescription& control, QWidget* container);
    QWidget* TabStopAfter(QWidget* from, bool next);

    StrayInput& strayInput_;
};

}  // namespace quiz::forms
