// Keyboard focus on the windows: the first control that has it when a window is
// first shown, and the walk of the Tab key, which skips hidden buttons and the
// controls that cannot take the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

QString Focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString("(none)");
}

// The names the focus passes through, pressing Tab count times from where it is.
QStringList TabWalk(Form& window, int count) {
    QStringList walk{Focused()};
    for (int n = 0; n < count; ++n) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        walk.append(Focused());
    }
    return walk;
}

// Shows test window n from the menu and waits until it is the active window.
Form& Opened(QuizFixture& quiz, int n) {
    Form& window = quiz.OpenFromMenu(n).Window();
    if (!QTest::qWaitForWindowActive(&window)) throw std::runtime_error("window never active");
    return window;
}

class Focus : public ::testing::Test {
protected:
    QuizFixture quiz;
};

TEST_F(Focus, MenuStartsOnItsFirstTestButton) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&quiz.Menu()));
    EXPECT_EQ(Focused(), "Command1");
}

TEST_F(Focus, FirstTestWindowStartsOnItsBackButtonAndSpaceReturnsToTheMenu) {
    Form& test1 = Opened(quiz, 1);
    EXPECT_EQ(Focused(), "Command12");

    QTest::keyClick(test1.windowHandle(), Qt::Key_Space);

    EXPECT_EQ(quiz.Nav().Showing(), Navigation::MenuShown);
    EXPECT_TRUE(quiz.Menu().isVisible());
    EXPECT_FALSE(test1.isVisible());
}

// The tab order of test1 runs backwards through the window; of its step
// buttons only the visible one takes the focus.
TEST_F(Focus, TabWalksTheFirstTestWindowInItsOwnOrder) {
    Form& test1 = Opened(quiz, 1);
    EXPECT_EQ(TabWalk(test1, 8), (QStringList{"Command12", "Command1", "Text5", "Text4", "Text3",
                                              "Text2", "Option4", "Text1", "Command12"}));
}

TEST_F(Focus, TabReachesTheStepButtonThatIsVisibleNow) {
    Form& test1 = Opened(quiz, 1);
    Click(test1, "Command1");
    Click(test1, "Command2");
    Control(test1, "Command12").setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(TabWalk(test1, 2), (QStringList{"Command12", "Command3", "Text5"}));
}

// A pupil on the keyboard presses the focused step button with the space bar;
// the button hides itself and the focus moves on to the step button shown
// next, never to the back button, so pressing on reaches the result and does
// not throw the run away. Rows: the window, and the Tabs from its first focus
// to "Вопрос 1".
struct SpaceWalk {
    int Window;
    int TabsToFirstStep;
};

class SpaceThroughTheTest : public Focus, public ::testing::WithParamInterface<SpaceWalk> {};

TEST_P(SpaceThroughTheTest, ReachesTheResultWithTheSpaceBarAlone) {
    const int number = GetParam().Window;
    Form& window = Opened(quiz, number);
    ASSERT_EQ(TabWalk(window, GetParam().TabsToFirstStep).last(), "Command1");
    for (int k = 1; k <= 10; ++k) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Space);
        EXPECT_EQ(Focused(), ToQString(StepOrder.At(k + 1).Button)) << "step " << k;
    }
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(quiz.Test(number).Run().Finished());
    EXPECT_EQ(quiz.Test(number).Run().Answered(), 10);
    EXPECT_TRUE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, SpaceThroughTheTest,
                         ::testing::Values(SpaceWalk{1, 1}, SpaceWalk{2, 6}, SpaceWalk{10, 6}),
                         [](const auto& row) { return "test" + std::to_string(row.param.Window); });

class LaterWindowFocus : public Focus, public ::testing::WithParamInterface<int> {};

TEST_P(LaterWindowFocus, StartsInTheQuestionBoxAndTabsForwardThroughTheWindow) {
    Form& window = Opened(quiz, GetParam());
    EXPECT_EQ(TabWalk(window, 9),
              (QStringList{"Text1", "Option1", "Text2", "Text3", "Text4", "Text5", "Command1",
                           "Command12", "Text1", "Option1"}));
}

INSTANTIATE_TEST_SUITE_P(Windows, LaterWindowFocus, ::testing::Range(2, 11),
                         [](const auto& param) { return "test" + std::to_string(param.param); });

}  // namespace
}  // namespace quiz::ui::testing
