// A double click on the step row is one press. The step buttons overlap: after
// the first click the next button lies under the pointer, and the second click
// of a double click must not press it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

class StepRowDoubleClick : public QuizTest {
protected:
    void SetUp() override {
        // A point on Command1 that Command2 covers once it is shown.
        const QRect first = Control(window, "Command1").geometry();
        const QRect second = Control(window, "Command2").geometry();
        ASSERT_TRUE(first.intersects(second));
        point = first.intersected(second).center();
    }

    const TestRun& Run() { return quiz.Test(1).Run(); }

    // The widget of this window under the point now.
    QWidget* Under() const { return window.childAt(point); }

    Form& window = quiz.OpenActive(1);
    QPoint point;
};

// Through the window, as the window system delivers it: Qt turns the second
// press into a double click and routes each event to the widget under the
// pointer at that moment.
TEST_F(StepRowDoubleClick, ThroughTheWindowSystemPressesOnlyTheFirstButton) {
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, point);

    EXPECT_EQ(Run().VisibleStep(), 2);
    EXPECT_EQ(Run().Answered(), 0);
    EXPECT_TRUE(Control(window, "Command2").isVisible());
    EXPECT_FALSE(Control(window, "Command2").property("down").toBool());
}

// The same sequence sent by hand: press and release on Command1, then the
// double click and its release to the widget under the point, Command2.
TEST_F(StepRowDoubleClick, AsADoubleClickEventPressesOnlyTheFirstButton) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);
    ASSERT_EQ(Under(), &Control(window, "Command2"));
    const QPoint global = Under()->mapToGlobal(Under()->mapFrom(&window, point));
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, Under()->mapFrom(&window, point), global,
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Under(), &doubleClick);
    QMouseEvent release(QEvent::MouseButtonRelease, Under()->mapFrom(&window, point), global,
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Under(), &release);

    EXPECT_EQ(Run().VisibleStep(), 2);
    EXPECT_EQ(Run().Answered(), 0);
}

TEST_F(StepRowDoubleClick, ALaterSingleClickPressesAsUsual) {
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, point);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);

    EXPECT_EQ(Run().VisibleStep(), 3);
    EXPECT_EQ(Run().Answered(), 1);
    EXPECT_TRUE(Control(window, "Command3").isVisible());
}

TEST_F(StepRowDoubleClick, TwoSeparateClicksPressTwoButtons) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);

    EXPECT_EQ(Run().VisibleStep(), 3);
}

// Mouse events as the window system hands them over, each at its own time in
// milliseconds from the first; the clock of Qt Test moves past them.
class Mouse {
public:
    explicit Mouse(QWindow& window) : window_(window), start_(QTest::lastMouseTimestamp + 1000) {
        QTest::lastMouseTimestamp = start_ + 10000;
    }
    void Press(QPoint at, int time) { Send(at, time, Qt::LeftButton, QEvent::MouseButtonPress); }
    void Release(QPoint at, int time) { Send(at, time, {}, QEvent::MouseButtonRelease); }

private:
    void Send(QPoint at, int time, Qt::MouseButtons buttons, QEvent::Type type) {
        qt_handleMouseEvent(&window_, at, window_.mapToGlobal(QPointF(at)), buttons, Qt::LeftButton,
                            type, {}, start_ + time);
        Settle();
    }
    QWindow& window_;
    int start_;
};

// A double click whose first click is held a while: Qt measures a double click
// from press to press, so the second press comes to Command2 as a press of its
// own, not as a double click. It follows the release that pressed Command1
// within the double-click time, and presses nothing.
TEST_F(StepRowDoubleClick, WithTheFirstClickHeldLongPressesOnlyTheFirstButton) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    Mouse mouse(*window.windowHandle());
    mouse.Press(point, 0);
    mouse.Release(point, interval * 3 / 4);
    mouse.Press(point, interval * 3 / 4 + interval / 3);  // past the interval from the first press
    mouse.Release(point, interval * 3 / 4 + interval / 2);

    EXPECT_EQ(Run().VisibleStep(), 2);
    EXPECT_EQ(Run().Answered(), 0);
}

// Two clicks further apart than the double-click time press two buttons, also
// when the first is held.
TEST_F(StepRowDoubleClick, TwoClicksApartPressTwoButtonsWhateverTheFirstIsHeld) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    Mouse mouse(*window.windowHandle());
    mouse.Press(point, 0);
    mouse.Release(point, interval * 3 / 4);
    mouse.Press(point, interval * 3 / 4 + interval + 50);
    mouse.Release(point, interval * 3 / 4 + interval + 100);

    EXPECT_EQ(Run().VisibleStep(), 3);
}

}  // namespace
}  // namespace quiz::ui::testing
