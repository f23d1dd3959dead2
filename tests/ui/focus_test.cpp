// Keyboard focus on the windows: the first control that has it when a window is
// first shown, and the walk of the Tab key, which skips hidden buttons and the
// controls that cannot take the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/quiz_fixture.h"
#include "tests/support/timed_input.h"

namespace quiz::ui::testing {
namespace {

// The names the focus passes through, pressing Tab count times from where it is.
QStringList TabWalk(forms::Form& window, int count) {
    QStringList walk{Focused()};
    for (int n = 0; n < count; ++n) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        walk.append(Focused());
    }
    return walk;
}

using Focus = WithProgram;

TEST_F(Focus, MenuStartsOnItsFirstTestButton) {
    program.ActiveMenu();
    EXPECT_EQ(Focused(), "Command1");
}

TEST_F(Focus, FirstTestWindowStartsOnItsBackButtonAndSpaceReturnsToTheMenu) {
    forms::Form& test1 = program.OpenActiveByClick(1);
    EXPECT_EQ(Focused(), "Command12");

    QTest::keyClick(test1.windowHandle(), Qt::Key_Space);

    EXPECT_EQ(program.Nav().Showing(), Navigation::MenuShown);
    EXPECT_TRUE(program.Menu().isVisible());
    EXPECT_FALSE(test1.isVisible());
}

TEST_F(Focus, TabReachesTheStepButtonThatIsVisibleNow) {
    forms::Form& test1 = program.OpenActiveByClick(1);
    Click(test1, "Command1");
    Click(test1, "Command2");
    Control(test1, "Command12").setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(TabWalk(test1, 2), (QStringList{"Command12", "Command3", "Text5"}));
}

// A pupil on the keyboard presses the focused step button with the space bar;
// the button hides itself and hands the focus to the question box, where a
// screen reader reads the new question out and from which one key leads into
// the option group. Two keys the other way, past "В главное меню", reach the
// step button shown next, so pressing on reaches the result and never throws
// the run away. Rows: the window, the Tabs from its first focus to "Вопрос 1",
// and whether the way back to the step row runs backwards (Shift+Tab).
struct SpaceWalk {
    int Window;
    int TabsToFirstStep;
    bool BackToStepsWithShiftTab;
};

using SpaceThroughTheTest = WithProgramAndParam<SpaceWalk>;

TEST_P(SpaceThroughTheTest, EachStepLandsInTheQuestionBoxTwoKeysFromTheNextStep) {
    const int number = GetParam().Window;
    forms::Form& window = program.OpenActiveByClick(number);
    ASSERT_EQ(TabWalk(window, GetParam().TabsToFirstStep).last(), "Command1");
    const Qt::KeyboardModifier back =
        GetParam().BackToStepsWithShiftTab ? Qt::ShiftModifier : Qt::NoModifier;
    for (int k = 1; k <= 10; ++k) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Space);
        EXPECT_EQ(Focused(), "Text1") << "step " << k;
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab, back);
        EXPECT_EQ(Focused(), "Command12") << "step " << k;
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab, back);
        EXPECT_EQ(Focused(), forms::ToQString(StepButtonAt(k + 1))) << "step " << k;
    }
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(program.TestWindow(number).Run().Finished());
    EXPECT_EQ(program.TestWindow(number).Run().Answered(), 10);
    EXPECT_EQ(Focused(), "Command5");  // the result button stays, with the focus
    EXPECT_TRUE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, SpaceThroughTheTest,
                         ::testing::Values(SpaceWalk{1, 1, false}, SpaceWalk{2, 6, true},
                                           SpaceWalk{10, 6, true}),
                         [](const auto& row) { return "test" + std::to_string(row.param.Window); });

// A step pressed without the mouse while another control has the focus leaves
// the focus where it is.
TEST_F(Focus, AStepPressedWithoutTheFocusLeavesTheFocusAlone) {
    forms::Form& window = program.OpenActiveByClick(2);
    ASSERT_EQ(Focused(), "Text1");
    Control(window, "Text3").setFocus(Qt::OtherFocusReason);
    Press(window, "Command1");
    EXPECT_EQ(Focused(), "Text3");
}

// A walk of the Tab key (or of Shift+Tab) once round a window, from the focus
// it opens with. The stored orders, with what cannot take the focus left out:
// the label, the frame, the picture and the hidden step buttons. The option
// buttons are one stop, entered at the chosen option, or with none chosen at
// the first one the walk meets.
struct Walk {
    std::string Name;
    int Window;      // 0: the menu
    int Chosen;      // the option chosen before the walk, 0: none
    bool Backwards;  // Shift+Tab
    QStringList Stops;
};
void PrintTo(const Walk& row, std::ostream* os) {
    *os << row.Name;
}

const QStringList MenuWalk{"Command1", "Command2",  "Command3",  "Command4",
                           "Command5", "Command6",  "Command7",  "Command8",
                           "Command9", "Command10", "Command11", "Command1"};
const QStringList MenuWalkBack{"Command1", "Command11", "Command10", "Command9",
                               "Command8", "Command7",  "Command6",  "Command5",
                               "Command4", "Command3",  "Command2",  "Command1"};
const QStringList Test1Walk{"Command12", "Command1", "Text5", "Text4",    "Text3",
                            "Text2",     "Option4",  "Text1", "Command12"};
const QStringList Test1WalkBack{"Command12", "Text1", "Option1",  "Text2",    "Text3",
                                "Text4",     "Text5", "Command1", "Command12"};
const QStringList LaterWalk{"Text1", "Option1",  "Text2",     "Text3", "Text4",
                            "Text5", "Command1", "Command12", "Text1"};
const QStringList LaterWalkBack{"Text1", "Command12", "Command1", "Text5", "Text4",
                                "Text3", "Text2",     "Option4",  "Text1"};

std::vector<Walk> Walks() {
    std::vector<Walk> rows{
        {"menu", 0, 0, false, MenuWalk},
        {"menu_back", 0, 0, true, MenuWalkBack},
        {"test1", 1, 0, false, Test1Walk},
        {"test1_back", 1, 0, true, Test1WalkBack},
        {"test1_chosen3",
         1,
         3,
         false,
         {"Command12", "Command1", "Text5", "Text4", "Text3", "Text2", "Option3", "Text1",
          "Command12"}},
        {"test1_chosen3_back",
         1,
         3,
         true,
         {"Command12", "Text1", "Option3", "Text2", "Text3", "Text4", "Text5", "Command1",
          "Command12"}},
        {"test2_chosen3",
         2,
         3,
         false,
         {"Text1", "Option3", "Text2", "Text3", "Text4", "Text5", "Command1", "Command12",
          "Text1"}},
        {"test2_chosen3_back",
         2,
         3,
         true,
         {"Text1", "Command12", "Command1", "Text5", "Text4", "Text3", "Text2", "Option3",
          "Text1"}},
    };
    for (int n = 2; n <= TestCount; ++n) {
        rows.push_back({"test" + std::to_string(n), n, 0, false, LaterWalk});
        rows.push_back({"test" + std::to_string(n) + "_back", n, 0, true, LaterWalkBack});
    }
    return rows;
}

using TabOrder = WithProgramAndParam<Walk>;

TEST_P(TabOrder, StopsAtEachControlOfTheStoredOrderOnce) {
    const Walk& row = GetParam();
    forms::Form& window = row.Window ? program.OpenActiveByClick(row.Window) : program.ActiveMenu();
    if (row.Chosen) {
        const QString opening = Focused();
        Click(window, "Option" + std::to_string(row.Chosen));
        Control(window, opening.toStdString()).setFocus(Qt::OtherFocusReason);
    }
    QStringList stops{Focused()};
    for (qsizetype n = 1; n < row.Stops.size(); ++n) {
        QTest::keyClick(window.windowHandle(), row.Backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        row.Backwards ? Qt::ShiftModifier : Qt::NoModifier);
        stops.append(Focused());
    }
    EXPECT_EQ(stops, row.Stops);
}

INSTANTIATE_TEST_SUITE_P(Windows, TabOrder, ::testing::ValuesIn(Walks()),
                         [](const auto& row) { return row.param.Name; });

}  // namespace
}  // namespace quiz::ui::testing
