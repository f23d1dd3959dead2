// The whole program inside a test process: the real window layer and the
// navigation over it, started at the menu as main() starts it. Hands out the
// windows and runs so that a test can drive the one and observe the other.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <string>
#include <string_view>

#include "core/catalogue.h"
#include "core/navigation.h"
#include "ui/forms/form.h"
#include "ui/qt_window_system.h"
#include "ui/test_form.h"

namespace quiz::reliability {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class QuizSession {
public:
    QuizSession() : windows_(TestCatalogue()), navigation_(windows_, TestCatalogue()) {
        windows_.Attach(navigation_);
        navigation_.StartApplication();
    }
    QuizSession(const QuizSession&) = delete;
    QuizSession& operator=(const QuizSession&) = delete;

    Navigation& Nav() { return navigation_; }
    ui::Form& Menu() { return windows_.Menu()->Window(); }
    // Test window n once it has been opened, otherwise nullptr.
    ui::TestForm* Test(int n) { return dynamic_cast<ui::TestForm*>(navigation_.Window(n)); }
    // The window navigation says is on the screen; nullptr once the program ended.
    ui::Form* Showing() {
        const int showing = navigation_.Showing();
        if (showing == Navigation::MenuShown) return &Menu();
        if (showing == Navigation::Ended) return nullptr;
        return &Test(showing)->Window();
    }
    // Presses a button of the window on the screen, as a click of it would.
    void Press(std::string_view button) {
        static_cast<QAbstractButton*>(Showing()->Control(button))->click();
    }
    // Opens test n with its button on the menu.
    ui::TestForm& Open(int n) {
        Press("Command" + std::to_string(n));
        return *Test(n);
    }

private:
    // Test windows belong to the navigation and go before the menu does.
    ui::QtWindowSystem windows_;
    Navigation navigation_;
};

// How many of the application's top-level windows are on the screen.
inline int VisibleWindowCount() {
    int visible = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) ++visible;
    return visible;
}

}  // namespace quiz::reliability
