#include "tests/support/quiz_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <charconv>

namespace quiz::ui::testing {

std::string_view StepButtonAt(int position) {
    if (position < 1 || position > static_cast<int>(StepButtonNames.size()))
        throw std::out_of_range("no step button at position " + std::to_string(position));
    return StepButtonNames[static_cast<std::size_t>(position - 1)];
}

QString Text(const forms::Form& window, std::string_view textBox) {
    return Control<QPlainTextEdit>(window, textBox).toPlainText();
}

bool Value(const forms::Form& window, std::string_view optionButton) {
    return Control<QAbstractButton>(window, optionButton).isChecked();
}

QStringList ShownButtons(const forms::Form& window) {
    QStringList shown;
    for (int n = 1;; ++n) {
        const QString name = "Command" + QString::number(n);
        const auto* button = window.findChild<QAbstractButton*>(name);
        if (!button) return shown;
        if (!button->isHidden()) shown.append(name);
    }
}

void Settle() {
    QApplication::processEvents();
}

void WaitUntilActive(QWidget& window) {
    if (!QTest::qWaitForWindowActive(&window))
        throw std::runtime_error("window " + window.objectName().toStdString() +
                                 " never became active");
}

namespace {
QAbstractButton& VisibleButton(const forms::Form& window, std::string_view button) {
    auto& target = Control<QAbstractButton>(window, button);
    if (!target.isVisible())
        throw std::runtime_error(std::string(button) + " is hidden and cannot be pressed");
    return target;
}
}  // namespace

void Click(const forms::Form& window, std::string_view button) {
    QTest::mouseClick(&VisibleButton(window, button), Qt::LeftButton);
}

void Press(const forms::Form& window, std::string_view button) {
    VisibleButton(window, button).click();
}

void StepTo(const forms::Form& window, int k) {
    for (int position = 1; position <= k; ++position) Click(window, StepButtonAt(position));
}

QAccessibleInterface& Accessible(QWidget& control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    if (!accessible)
        throw std::runtime_error("no accessible interface for " +
                                 control.objectName().toStdString());
    return *accessible;
}

QString AccessibleName(QWidget& control) {
    return Accessible(control).text(QAccessible::Name);
}

QAccessible::Role AccessibleRole(QWidget& control) {
    return Accessible(control).role();
}

QAccessible::State AccessibleState(QWidget& control) {
    return Accessible(control).state();
}

QuizFixture::QuizFixture(forms::DoubleClickLimits doubleClick)
    : quiz_(TestCatalogue(), doubleClick) {
    quiz_.Start();
}

forms::Form& QuizFixture::Menu() {
    if (!quiz_.Menu()) throw std::runtime_error("the menu was never shown");
    return *quiz_.Menu();
}

TestWindowForm& QuizFixture::OpenByClick(int n) {
    Click(Menu(), "Command" + std::to_string(n));
    return TestWindow(n);
}

TestWindowForm& QuizFixture::OpenByPress(int n) {
    testing::Press(Menu(), "Command" + std::to_string(n));
    return TestWindow(n);
}

TestWindowForm& QuizFixture::TestWindow(int n) {
    TestWindowForm* test = quiz_.TestWindow(n);
    if (!test) throw std::runtime_error("test window " + std::to_string(n) + " was never built");
    return *test;
}

forms::Form& QuizFixture::OpenThroughNavigation(std::string_view name) {
    if (name == "menu") return Menu();
    int n = 0;
    const std::string_view number = name.substr(std::min<std::size_t>(4, name.size()));
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (!name.starts_with("test") || error != std::errc() || end != number.data() + number.size() ||
        n < 1 || n > TestCount)
        throw std::runtime_error("no window " + std::string(name));
    Nav().OpenTest(n);
    return TestWindow(n);
}

forms::Form& QuizFixture::ActiveMenu() {
    WaitUntilActive(Menu());
    return Menu();
}

TestWindowForm& QuizFixture::OpenActiveByClick(int n) {
    TestWindowForm& window = OpenByClick(n);
    WaitUntilActive(window);
    return window;
}

forms::Form* QuizFixture::WindowOnScreen() {
    const int showing = Nav().Showing();
    if (showing == Navigation::MenuShown) return &Menu();
    if (showing == Navigation::Ended) return nullptr;
    return &TestWindow(showing);
}

void QuizFixture::Press(std::string_view button) {
    forms::Form* showing = WindowOnScreen();
    if (!showing) throw std::runtime_error("the program has ended");
    testing::Press(*showing, button);
}

QWidgetList QuizFixture::VisibleWindows() const {
    QWidgetList visible;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<forms::Form*>(window)) visible.append(window);
    return visible;
}

OneControlForm::OneControlForm(const forms::ControlDescription& control) : control_{control} {
    form_ = std::make_unique<forms::Form>(
        forms::FormDescription{.Name = "one",
                               .Caption = "one",
                               .Left = 0,
                               .Top = 0,
                               .Width = 2 * control.Left + control.Width,
                               .Height = 2 * control.Top + control.Height,
                               .BackColor = 0x00808000,
                               .Font = nullptr,
                               .Controls = control_},
        strayInput_);
}

}  // namespace quiz::ui::testing
