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
#include "tests/support/timed_input.h"

namespace quiz::ui::testing {
namespace {

class StepRowDoubleClick : public WithProgram {
protected:
    void SetUp() override {
        // A point on Command1 that Command2 covers once it is shown.
        const QRect first = Control(window, "Command1").geometry();
        const QRect second = Control(window, "Command2").geometry();
        ASSERT_TRUE(first.intersects(second));
        point = first.intersected(second).center();
        global = Overlap(Control(window, "Command1"), Control(window, "Command2"));
    }

    const TestRun& Run() { return program.TestWindow(1).Run(); }

    // The widget of this window under the point now.
    QWidget* Under() const { return window.childAt(point); }

    forms::Form& window = program.OpenActiveByClick(1);
    QPoint point;   // in the window
    QPoint global;  // the same point on the screen
    TimedMouse mouse{program};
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

// A double click whose first click is held a while: Qt measures a double click
// from press to press, so the second press comes to Command2 as a press of its
// own, not as a double click. It follows the release that pressed Command1
// within the double-click time, and presses nothing.
TEST_F(StepRowDoubleClick, WithTheFirstClickHeldLongPressesOnlyTheFirstButton) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    mouse.Press(global, 0);
    mouse.Release(global, interval * 3 / 4);
    mouse.Press(global, interval * 3 / 4 + interval / 3);  // past the interval from the first press
    mouse.Release(global, interval * 3 / 4 + interval / 2);

    EXPECT_EQ(Run().VisibleStep(), 2);
    EXPECT_EQ(Run().Answered(), 0);
}

// An anxious pupil clicks three times as readily as twice: a burst of clicks,
// each within the double-click time of the one before, is one press, though
// the third comes past the double-click time of the first.
TEST_F(StepRowDoubleClick, ThreeClicksInARowPressOnlyTheFirstButton) {
    for (int click = 0; click < 3; ++click) {
        mouse.Press(global, 150 * click);
        mouse.Release(global, 150 * click + 60);
    }

    EXPECT_EQ(Run().VisibleStep(), 2);
    EXPECT_EQ(Run().Answered(), 0);
}

// Two clicks further apart than the double-click time press two buttons, also
// when the first is held.
TEST_F(StepRowDoubleClick, TwoClicksApartPressTwoButtonsWhateverTheFirstIsHeld) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    mouse.Press(global, 0);
    mouse.Release(global, interval * 3 / 4);
    mouse.Press(global, interval * 3 / 4 + interval + 50);
    mouse.Release(global, interval * 3 / 4 + interval + 100);

    EXPECT_EQ(Run().VisibleStep(), 3);
}

}  // namespace
}  // namespace quiz::ui::testing
