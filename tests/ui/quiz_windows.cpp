#include "tests/ui/quiz_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <stdexcept>
#include <string>

namespace quiz::ui::testing {

QWidget& Control(const QWidget& window, std::string_view name) {
    const QString objectName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    auto* widget = window.findChild<QWidget*>(objectName);
    if (!widget)
        throw std::runtime_error("no control " + std::string(name) + " in " +
                                 window.objectName().toStdString());
    return *widget;
}

void Settle() {
    QApplication::processEvents();
}

QuizWindows::QuizWindows() {
    windows.Attach(navigation);
    navigation.StartApplication();
}

Form& QuizWindows::Menu() {
    if (!windows.Menu()) throw std::runtime_error("the menu was never shown");
    return windows.Menu()->Window();
}

TestForm& QuizWindows::OpenFromMenu(int n) {
    Click(Menu(), "Command" + std::to_string(n));
    return Test(n);
}

TestForm& QuizWindows::Test(int n) {
    auto* test = dynamic_cast<TestForm*>(navigation.Window(n));
    if (!test) throw std::runtime_error("test window " + std::to_string(n) + " was never built");
    return *test;
}

QWidgetList QuizWindows::VisibleWindows() const {
    QWidgetList visible;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && dynamic_cast<Form*>(window)) visible.append(window);
    return visible;
}

void Click(const QWidget& window, std::string_view button) {
    QWidget& target = Control(window, button);
    if (!target.isVisible())
        throw std::runtime_error(std::string(button) + " is hidden and cannot be clicked");
    QTest::mouseClick(&target, Qt::LeftButton);
}

}  // namespace quiz::ui::testing
