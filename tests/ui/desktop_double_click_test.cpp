// Two clicks on the step row with the double-click time and distance a Linux
// desktop publishes as XSETTINGS, or Qt's own where it publishes none.
#include <gtest/gtest.h>

#include <QPoint>
#include <ostream>

#include "tests/support/quiz_fixture.h"
#include "tests/support/timed_input.h"
#include "ui/platform/linux/published_xsettings.h"

namespace quiz::ui::testing {
namespace {

// Two clicks on the step row with the double-click time and distance the
// desktop publishes, or Qt's own (400 ms, 5 pixels) where it publishes none.
struct DesktopClicks {
    const char* What;
    XSettingsIntegers Published;
    int Apart;  // milliseconds from the first press to the second
    int Moved;  // pixels right from the first click to the second, along the row
    int Presses;
    int Held = 10;  // milliseconds from the first press to its release
};

void PrintTo(const DesktopClicks& clicks, std::ostream* os) {
    *os << clicks.What;
}

using DesktopDoubleClick = ::testing::TestWithParam<DesktopClicks>;

TEST_P(DesktopDoubleClick, TwoClicksOnTheStepRow) {
    const DesktopClicks& clicks = GetParam();
    QuizFixture program(DoubleClickInForce(DoubleClickOf(clicks.Published)));
    forms::Form& window = program.OpenActiveByClick(1);
    const QPoint point = Overlap(Control(window, "Command1"), Control(window, "Command2"));
    const QPoint second = point + QPoint(clicks.Moved, 0);
    ASSERT_EQ(window.childAt(window.mapFromGlobal(second)), &Control(window, "Command1"));
    ASSERT_TRUE(Control(window, "Command2").geometry().contains(window.mapFromGlobal(second)));
    TimedMouse mouse(program);
    mouse.Press(point, 0);
    mouse.Release(point, clicks.Held);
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
        // Held past Qt's time from its press, the first click makes Qt hand the
        // second over as a plain press, as a desktop's time of 0 would for every click.
        DesktopClicks{"held 450 ms, again 150 ms after, a time of 0 published: Qt's 400 ms",
                      {{"Net/DoubleClickTime", 0}},
                      600,
                      0,
                      1,
                      450},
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
