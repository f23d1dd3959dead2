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

namespace quiz::ui::testing {
namespace {

// A double click at a point of the screen, as the window system hands it
// over: each event to the window on the screen at that moment, at its time in
// milliseconds from the first press. A quick one comes as a double click; one
// whose first click is held past the double-click time comes as two presses,
// the second within the double-click time of the first release.
class Mouse {
public:
    explicit Mouse(QuizFixture& program)
        : quiz_(program), start_(QTest::lastMouseTimestamp + 1000) {
        QTest::lastMouseTimestamp = start_ + 10000;
    }

    void DoubleClick(QPoint global, bool firstHeld) {
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const int release = firstHeld ? interval * 3 / 4 : 50;
        const int second = firstHeld ? release + interval / 3 : 150;
        Send(global, 0, Qt::LeftButton, QEvent::MouseButtonPress);
        Send(global, release, Qt::NoButton, QEvent::MouseButtonRelease);
        Send(global, second, Qt::LeftButton, QEvent::MouseButtonPress);
        Send(global, second + 50, Qt::NoButton, QEvent::MouseButtonRelease);
    }

private:
    void Send(QPoint global, int time, Qt::MouseButtons buttons, QEvent::Type type) {
        Form* showing = quiz_.Showing();
        ASSERT_NE(showing, nullptr);
        QWindow* window = showing->windowHandle();
        qt_handleMouseEvent(window, window->mapFromGlobal(QPointF(global)), QPointF(global),
                            buttons, Qt::LeftButton, type, {}, start_ + time);
        Settle();
    }

    QuizFixture& quiz_;
    int start_;
};

// The middle of where two controls overlap on the screen.
QPoint Overlap(const QWidget& first, const QWidget& under) {
    const QRect overlap = QRect(first.mapToGlobal(QPoint(0, 0)), first.size())
                              .intersected(QRect(under.mapToGlobal(QPoint(0, 0)), under.size()));
    if (overlap.isEmpty())
        throw std::runtime_error(first.objectName().toStdString() + " does not overlap " +
                                 under.objectName().toStdString());
    return overlap.center();
}

class SecondClick : public ::testing::TestWithParam<bool> {
protected:
    // The control that has the keyboard focus, named.
    static std::string Focused() {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->window()->objectName().toStdString() + "/" +
                           focus->objectName().toStdString()
                     : "nothing";
    }
    static std::string Name(const Form& window, std::string_view control) {
        return window.objectName().toStdString() + "/" + std::string(control);
    }

    QuizFixture program;
    Mouse mouse{program};
};

// The first click steps and hands the focus to the question box; the second
// lands on the next step button.
TEST_P(SecondClick, OnTheStepRowLeavesTheFocusInTheQuestionBox) {
    Form& window = program.OpenFromMenu(1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    mouse.DoubleClick(Overlap(Control(window, "Command1"), Control(window, "Command2")),
                      GetParam());
    EXPECT_EQ(program.Test(1).Run().VisibleStep(), 2);
    EXPECT_EQ(Focused(), Name(window, "Text1"));
}

// "тест 10" opens test 10, whose "В главное меню" lies under the pointer; the
// focus stays on the window's first control in its tab order.
TEST_P(SecondClick, InTheWindowOpenedLeavesTheFocusOnItsFirstControl) {
    // Built and back: its place on the screen is known.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.Open(10)));
    program.Press("Command12");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.Menu()));
    mouse.DoubleClick(
        Overlap(Control(program.Menu(), "Command10"), Control(program.Test(10), "Command12")),
        GetParam());
    ASSERT_EQ(program.Nav().Showing(), 10);
    EXPECT_EQ(Focused(), Name(program.Test(10), "Text1"));
}

// "В главное меню" of test 6 shows the menu again, whose "тест 10" lies under
// the pointer; the menu's focus stays where it was.
TEST_P(SecondClick, InTheMenuLeavesItsFocusWhereItWas) {
    Form& menu = program.Menu();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    ASSERT_EQ(Focused(), Name(menu, "Command1"));
    Form& test6 = program.Open(6);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&test6));
    mouse.DoubleClick(Overlap(Control(test6, "Command12"), Control(menu, "Command10")), GetParam());
    ASSERT_EQ(program.Nav().Showing(), Navigation::MenuShown);
    EXPECT_EQ(Focused(), Name(menu, "Command1"));
}

INSTANTIATE_TEST_SUITE_P(DoubleClick, SecondClick, ::testing::Bool(),
                         [](const auto& held) { return held.param ? "FirstHeld" : "Quick"; });

// A double click that pressed no button is the platform's own: on a word of
// the question box it gives the box the focus and selects the word.
TEST(SecondClickIntoABox, IsTheBoxsOwn) {
    QuizFixture program;
    Form& window = program.OpenFromMenu(2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    StepTo(window, 1);
    auto& box = ControlAs<QPlainTextEdit>(window, "Text1");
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
