// The program's windows as main builds them (the real window system, the
// navigation and the catalogue), and lookups of their controls by name.
#pragma once

#include <QWidget>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/catalogue.h"
#include "core/navigation.h"
#include "ui/forms/form.h"
#include "ui/qt_window_system.h"
#include "ui/test_form.h"

// Failures show Qt's strings as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace quiz::ui::testing {

// The control of that objectName inside window, as W; a missing or
// mistyped control fails the test before it is used.
QWidget& Control(const QWidget& window, std::string_view name);
template <class W>
W& ControlAs(const QWidget& window, std::string_view name) {
    auto* widget = qobject_cast<W*>(&Control(window, name));
    if (!widget) throw std::runtime_error("control " + std::string(name) + " has another class");
    return *widget;
}

// Lets the window system deliver what is pending (show, activation, paint).
void Settle();

class QuizWindows {
public:
    QuizWindows();

    Form& Menu();
    // A click on test button n of the menu; the window of test n it opens.
    TestForm& OpenFromMenu(int n);
    // Test window n, which must have been opened.
    TestForm& Test(int n);
    // The program's top-level windows that are visible now.
    QWidgetList VisibleWindows() const;

    QtWindowSystem windows{TestCatalogue()};
    Navigation navigation{windows, TestCatalogue()};
};

// Clicks a visible button of a window with the mouse.
void Click(const QWidget& window, std::string_view button);

}  // namespace quiz::ui::testing
