#include "tests/support/quiz_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace quiz::ui::testing {

QWidget& Control(const QWidget& window, std::string_view name) {
    auto* widget = window.findChild<QWidget*>(ToQString(name));
    if (!widget)
        throw std::runtime_error("no control " + std::string(name) + " in " +
                                 window.objectName().toStdString());
    return *widget;
}

QString Text(const QWidget& window, std::string_view textBox) {
    return ControlAs<QPlainTextEdit>(window, textBox).toPlainText();
}

bool Value(const QWidget& window, std::string_view optionButton) {
    return ControlAs<QAbstractButton>(window, optionButton).isChecked();
}

QStringList ShownButtons(const QWidget& window) {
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

namespace {
QAbstractButton& VisibleButton(const QWidget& window, std::string_view button) {
    auto& target = ControlAs<QAbstractButton>(window, button);
    if (!target.isVisible())
        throw std::runtime_error(std::string(button) + " is hidden and cannot be pressed");
    return target;
}
}  // namespace

void Click(const QWidget& window, std::string_view button) {
    QTest::mouseClick(&VisibleButton(window, button), Qt::LeftButton);
}

void Press(const QWidget& window, std::string_view button) {
    VisibleButton(window, button).click();
}

void StepTo(const QWidget& window, int k) {
    for (int position = 1; position <= k; ++position) Click(window, StepOrder.At(position).Button);
}

QuizFixture::QuizFixture() {
    quiz_.Start();
}

Form& QuizFixture::Menu() {
    if (!quiz_.Menu()) throw std::runtime_error("the menu was never shown");
    return *quiz_.Menu();
}

TestForm& QuizFixture::OpenFromMenu(int n) {
    Click(Menu(), "Command" + std::to_string(n));
    return Test(n);
}

TestForm& QuizFixture::Open(int n) {
    testing::Press(Menu(), "Command" + std::to_string(n));
    return Test(n);
}

TestForm& QuizFixture::Test(int n) {
    TestForm* test = quiz_.Test(n);
    if (!test) throw std::runtime_error("test window " + std::to_string(n) + " was never built");
    return *test;
}

Form* QuizFixture::Showing() {
    const int showing = Nav().Showing();
    if (showing == Navigation::MenuShown) return &Menu();
    if (showing == Navigation::Ended) return nullptr;
    return &Test(showing);
}

void QuizFixture::Press(std::string_view button) {
    Form* showing = Showing();
    if (!showing) throw std::runtime_error("the program has ended");
    testing::Press(*showing, button);
}

QWidgetList QuizFixture::VisibleWindows() const {
    QWidgetList visible;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<Form*>(window)) visible.append(window);
    return visible;
}

OneControlForm::OneControlForm(const ControlDescription& control) : control_{control} {
    form_ = std::make_unique<Form>(FormDescription{.Name = "one",
                                                   .Caption = "one",
                                                   .Left = 0,
                                                   .Top = 0,
                                                   .Width = 2 * control.Left + control.Width,
                                                   .Height = 2 * control.Top + control.Height,
                                                   .BackColor = 0x00808000,
                                                   .Font = nullptr,
                                                   .Controls = control_});
}

}  // namespace quiz::ui::testing
