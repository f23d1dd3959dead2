// The whole quiz on Qt: the window layer and the navigation over it, built
// together. main, the tests and the benchmarks start the program through it.
#pragma once

#include <array>

#include "core/catalogue.h"
#include "core/navigation.h"
#include "ui/menu_form.h"
#include "ui/qt_window_system.h"
#include "ui/test_window_form.h"

namespace quiz::ui {

class QuizProgram {
public:
    // doubleClick: the time and distance within which a second click or key is
    // part of the press before it (PrepareApplication gives the desktop's).
    QuizProgram(const std::array<TestDefinition, TestCount>& catalogue,
                forms::DoubleClickLimits doubleClick)
        : windows_(catalogue, navigation_, doubleClick), navigation_(windows_, catalogue) {}
    QuizProgram(const QuizProgram&) = delete;
    QuizProgram& operator=(const QuizProgram&) = delete;

    // Process start: the menu is shown.
    void Start() { navigation_.StartApplication(); }

    Navigation& Nav() { return navigation_; }
    // The menu once it has been shown, otherwise nullptr.
    MenuForm* Menu() const { return windows_.Menu(); }
    // Test window n once it has been opened, otherwise nullptr. The window
    // system builds every test window as a TestWindowForm.
    TestWindowForm* TestWindow(int n) const {
        return static_cast<TestWindowForm*>(navigation_.TestWindowOf(n));
    }

private:
    // The navigation owns the test windows, which go before the menu does.
    QtWindowSystem windows_;
    Navigation navigation_;
};

}  // namespace quiz::ui
