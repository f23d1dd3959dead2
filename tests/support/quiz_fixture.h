// The one fixture of the widget tests: the whole program as main builds it,
// controls found by objectName, the clicks and steps a pupil makes, what the
// accessibility layer reports, and the test bases that hold the program.
#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QColor>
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
#include "forms/form.h"
#include "forms/form_description.h"
#include "forms/text.h"
#include "ui/application.h"
#include "ui/quiz_program.h"

// Failures show Qt's strings as text, colours by their names.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QColor& color, std::ostream* os) {
    *os << color.name().toStdString();
}

namespace quiz::ui::testing {

// The stored control names, spelt out as the tests' own record of them.
inline constexpr std::array<std::string_view, 4> OptionNames{"Option1", "Option2", "Option3",
                                                             "Option4"};
// The question box, then the answer box beside each option button in turn.
inline constexpr std::array<std::string_view, 5> TextBoxNames{"Text1", "Text2", "Text3", "Text4",
                                                              "Text5"};
// The step buttons in the order the run shows them: questions 1 to 10, then the result.
inline constexpr std::array<std::string_view, 11> StepButtonNames{
    "Command1", "Command2", "Command3",  "Command4",  "Command6", "Command7",
    "Command8", "Command9", "Command10", "Command11", "Command5"};
// The step button shown at a position of the run (1 to 11).
std::string_view StepButtonAt(int position);

// The control of that objectName inside window, as W, through the window's
// own lookup; a missing or mistyped control fails the test before it is used.
template <class W = QWidget>
W& Control(const forms::Form& window, std::string_view name) {
    return window.Control<W>(name);
}

// What a text box shows, and whether an option button is selected.
QString Text(const forms::Form& window, std::string_view textBox);
bool Value(const forms::Form& window, std::string_view optionButton);

// The command buttons of a window not hidden themselves (shown while the
// window is), in the order of their names' numbers.
QStringList ShownButtons(const forms::Form& window);

// Lets the window system deliver what is pending (show, activation, paint).
void Settle();
// Waits until window is the active window, as under a window manager; one that
// never becomes active fails the test.
void WaitUntilActive(QWidget& window);

// Clicks a visible button of a window with the mouse.
void Click(const forms::Form& window, std::string_view button);
// Presses a visible button as its click() would, with no mouse.
void Press(const forms::Form& window, std::string_view button);
// Clicks the step buttons of a test window in order until question k is on display.
void StepTo(const forms::Form& window, int k);

// What the accessibility layer tells a screen reader of a control or window;
// one with no accessible interface fails the test.
QAccessibleInterface& Accessible(QWidget& control);
QString AccessibleName(QWidget& control);
QAccessible::Role AccessibleRole(QWidget& control);
QAccessible::State AccessibleState(QWidget& control);

// The program started at its menu, with the double-click time and distance Qt
// goes by, or those given.
class QuizFixture {
public:
    explicit QuizFixture(forms::DoubleClickLimits doubleClick = QtDoubleClick());

    Navigation& Nav() { return quiz_.Nav(); }
    forms::Form& Menu();
    // A click on test button n of the menu; the window of test n it opens.
    TestWindowForm& OpenByClick(int n);
    // Test button n pressed without the mouse.
    TestWindowForm& OpenByPress(int n);
    // Test window n, which must have been opened.
    TestWindowForm& TestWindow(int n);
    // The window of that name, "menu" or "test1" to "test10", opened through
    // the navigation as the program opens it.
    forms::Form& OpenThroughNavigation(std::string_view name);
    // The menu, and test window n opened by a click on the menu, once each is
    // the active window.
    forms::Form& ActiveMenu();
    TestWindowForm& OpenActiveByClick(int n);
    // The window navigation says is on the screen; nullptr once the program ended.
    forms::Form* WindowOnScreen();
    // Presses a button of the window on the screen.
    void Press(std::string_view button);
    // The program's windows that are visible now.
    QWidgetList VisibleWindows() const;

private:
    QuizProgram quiz_;
};

// The bases of a test of the program's windows, plain and with parameters:
// the program started at its menu, as program.
class WithProgram : public ::testing::Test {
protected:
    QuizFixture program;
};
template <class P>
class WithProgramAndParam : public ::testing::TestWithParam<P> {
protected:
    QuizFixture program;
};

// A window of one control, for a behaviour of the forms layer that no window
// of the quiz shows: the control at its stored place, the window just around it.
class OneControlForm {
public:
    explicit OneControlForm(const forms::ControlDescription& control);

    forms::Form& Window() { return *form_; }
    template <class W>
    W& OnlyControl() {
        return form_->Control<W>(control_[0].Name);
    }

private:
    std::array<forms::ControlDescription, 1> control_;
    forms::StrayInput strayInput_{QtDoubleClick()};
    std::unique_ptr<forms::Form> form_;
};

}  // namespace quiz::ui::testing
