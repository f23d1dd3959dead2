// The one fixture of the widget tests: the whole program as main builds it,
// controls found by objectName, and the clicks and steps a pupil makes.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/catalogue.h"
#include "core/navigation.h"
#include "ui/forms/form.h"
#include "ui/forms/form_description.h"
#include "ui/forms/text.h"
#include "ui/quiz.h"

// Failures show Qt's strings as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace quiz::ui::testing {

// The control of that objectName inside window, as W; a missing or mistyped
// control fails the test before it is used.
QWidget& Control(const QWidget& window, std::string_view name);
template <class W>
W& ControlAs(const QWidget& window, std::string_view name) {
    auto* widget = qobject_cast<W*>(&Control(window, name));
    if (!widget) throw std::runtime_error("control " + std::string(name) + " has another class");
    return *widget;
}

// What a text box shows, and whether an option button is selected.
QString Text(const QWidget& window, std::string_view textBox);
bool Value(const QWidget& window, std::string_view optionButton);

// The command buttons of a window not hidden themselves (shown while the
// window is), in the order of their names' numbers.
QStringList ShownButtons(const QWidget& window);

// Lets the window system deliver what is pending (show, activation, paint).
void Settle();

// Clicks a visible button of a window with the mouse.
void Click(const QWidget& window, std::string_view button);
// Presses a visible button as its click() would, with no mouse.
void Press(const QWidget& window, std::string_view button);
// Clicks the step buttons of a test window in order until question k is on display.
void StepTo(const QWidget& window, int k);

// The program started at its menu.
class QuizFixture {
public:
    QuizFixture();

    Navigation& Nav() { return quiz_.Nav(); }
    Form& Menu();
    // A click on test button n of the menu; the window of test n it opens.
    TestForm& OpenFromMenu(int n);
    // Test button n pressed without the mouse.
    TestForm& Open(int n);
    // Test window n, which must have been opened.
    TestForm& Test(int n);
    // The window navigation says is on the screen; nullptr once the program ended.
    Form* Showing();
    // Presses a button of the window on the screen.
    void Press(std::string_view button);
    // The program's windows that are visible now.
    QWidgetList VisibleWindows() const;

private:
    Quiz quiz_{TestCatalogue()};
};

// A window of one control, for a behaviour of the forms layer that no window
// of the quiz shows: the control at its stored place, the window just around it.
class OneControlForm {
public:
    explicit OneControlForm(const ControlDescription& control);

    Form& Window() { return *form_; }
    template <class W>
    W& Control() {
        return form_->Control<W>(control_[0].Name);
    }

private:
    std::array<ControlDescription, 1> control_;
    std::unique_ptr<Form> form_;
};

}  // namespace quiz::ui::testing
