// The second click of a double click whose first click pressed a command
// button gives the focus to nothing, wherever it lands: on the step row, where
// the next step button lies under the pointer; in the window a test button
// opens; in the menu a back button shows again. The focus stays where the
// first click left it, so that a Space after the double click goes where the
// pupil sees the focus. An ordinary double click into a box still focuses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>
#include <QTextDocument>
#include <QWindow>
#include <ostream>
#include <string>

#include "tests/support/quiz_fixture.h"
#include "tests/support/timed_input.h"

namespace quiz::ui::testing {
namespace {

using SecondClick = WithProgramAndParam<bool>;

// The first click steps and hands the focus to the question box; the second
// lands on the next step button.
TEST_P(SecondClick, OnTheStepRowLeavesTheFocusInTheQuestionBox) {
    forms::Form& window = program.OpenActiveByClick(1);
    TimedMouse(program).DoubleClick(
        Overlap(Control(window, "Command1"), Control(window, "Command2")), GetParam());
    EXPECT_EQ(program.TestWindow(1).Run().VisibleStep(), 2);
    EXPECT_EQ(Focused(), "Text1");
    EXPECT_EQ(FocusWindow(), &window);
}

// "тест 10" opens test 10, whose "В главное меню" lies under the pointer; the
// focus stays on the window's first control in its tab order.
TEST_P(SecondClick, InTheWindowOpenedLeavesTheFocusOnItsFirstControl) {
    // Built and back: its place on the screen is known.
    WaitUntilActive(program.OpenByPress(10));
    program.Press("Command12");
    WaitUntilActive(program.Menu());
    TimedMouse(program).DoubleClick(
        Overlap(Control(program.Menu(), "Command10"), Control(program.TestWindow(10), "Command12")),
        GetParam());
    ASSERT_EQ(program.Nav().Showing(), 10);
    EXPECT_EQ(Focused(), "Text1");
    EXPECT_EQ(FocusWindow(), &program.TestWindow(10));
}

// "В главное меню" of test 6 shows the menu again, whose "тест 10" lies under
// the pointer; the menu's focus stays where it was.
TEST_P(SecondClick, InTheMenuLeavesItsFocusWhereItWas) {
    forms::Form& menu = program.ActiveMenu();
    ASSERT_EQ(Focused(), "Command1");
    forms::Form& test6 = program.OpenByPress(6);
    WaitUntilActive(test6);
    TimedMouse(program).DoubleClick(
        Overlap(Control(test6, "Command12"), Control(menu, "Command10")), GetParam());
    ASSERT_EQ(program.Nav().Showing(), Navigation::MenuShown);
    EXPECT_EQ(Focused(), "Command1");
    EXPECT_EQ(FocusWindow(), &menu);
}

INSTANTIATE_TEST_SUITE_P(DoubleClick, SecondClick, ::testing::Bool(),
                         [](const auto& held) { return held.param ? "FirstHeld" : "Quick"; });

// A double click that pressed no button is the platform's own: on a word of
// the question box it gives the box the focus and selects the word.
using SecondClickIntoABox = WithProgram;
TEST_F(SecondClickIntoABox, IsTheBoxsOwn) {
    forms::Form& window = program.OpenActiveByClick(2);
    StepTo(window, 1);
    auto& box = Control<QPlainTextEdit>(window, "Text1");
    const QRect word = box.cursorRect(box.document()->find(QRegularExpression("\\S{3,}")));
    ASSERT_TRUE(word.isValid());
    Control(window, "Text2").setFocus(Qt::OtherFocusReason);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                       box.viewport()->mapTo(&window, word.center() - QPoint(3, 0)));
    EXPECT_TRUE(box.hasFocus());
    EXPECT_FALSE(box.textCursor().selectedText().isEmpty());
}

}  // namespace
}  // namespace quiz::ui::testing
