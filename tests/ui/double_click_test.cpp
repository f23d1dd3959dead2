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
#include "ui/platform/linux/published_xsettings.h"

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
        global = Overlap(Control(window, "Command1"), Control(window, "Command2"));
    }

    const TestRun& Run() { return program.TestWindow(1).Run(); }

    // The widget of this window under the point now.
    QWidget* Under() const { return window.childAt(point); }

    Form& window = program.OpenActive(1);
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

// Two clicks on the step row with the double-click time and distance the
// desktop publishes, or Qt's own (400 ms, 5 pixels) where it publishes none.
struct DesktopClicks {
    const char* What;
    XSettingsIntegers Published;
    int Apart;  // milliseconds from the first press to the second
    int Moved;  // pixels right from the first click to the second, along the row
    int Presses;
};

void PrintTo(const DesktopClicks& clicks, std::ostream* os) {
    *os << clicks.What;
}

using DesktopDoubleClick = ::testing::TestWithParam<DesktopClicks>;

TEST_P(DesktopDoubleClick, TwoClicksOnTheStepRow) {
    const DesktopClicks& clicks = GetParam();
    QuizFixture program(DoubleClickInForce(DoubleClickOf(clicks.Published)));
    Form& window = program.OpenActive(1);
    const QPoint point = Overlap(Control(window, "Command1"), Control(window, "Command2"));
    const QPoint second = point + QPoint(clicks.Moved, 0);
    ASSERT_EQ(window.childAt(window.mapFromGlobal(second)), &Control(window, "Command1"));
    ASSERT_TRUE(Control(window, "Command2").geometry().contains(window.mapFromGlobal(second)));
    TimedMouse mouse(program);
    mouse.Press(point, 0);
    mouse.Release(point, 10);
    mouse.Press(second, clicks.Apart);
    mouse.Release(second, clicks.Apart + 10);

    EXPECT_EQ(program.TestWindow(1).Run().VisibleStep(), 1 + clicks.Presses);
}

const XSettingsIntegers SlowDesktop = {{"Net/DoubleClickTime", 1000}};
const XSettingsIntegers WideDesktop = {{"Net/DoubleClickDistance", 12}};

INSTANTIATE_TEST_SUITE_P(
    StepRowDoubleClick, DesktopDoubleClick,
    ::testing::Values(
        DesktopClicks{"650 ms apart, Qt's 400 ms", {}, 650, 0, 2},
        DesktopClicks{"650 ms apart, the desktop's 1000 ms", SlowDesktop, 650, 0, 1},
        DesktopClicks{"1100 ms apart, the desktop's 1000 ms", SlowDesktop, 1100, 0, 2},
        DesktopClicks{
            "650 ms apart, a time below 1 ms published", {{"Net/DoubleClickTime", 0}}, 650, 0, 2},
        DesktopClicks{"9 pixels apart, Qt's 5 pixels", {}, 100, 9, 2},
        DesktopClicks{"9 pixels apart, the desktop's 12 pixels", WideDesktop, 100, 9, 1},
        DesktopClicks{"13 pixels apart, the desktop's 12 pixels", WideDesktop, 100, 13, 2},
        DesktopClicks{"9 pixels apart, a negative distance published",
                      {{"Net/DoubleClickDistance", -1}},
                      100,
                      9,
                      2}));

}  // namespace
}  // namespace quiz::ui::testing
