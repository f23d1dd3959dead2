// The four option buttons of a test window: which operations clear them, the
// exclusive group, and the selections that reach the run as a choice.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <ostream>
#include <string>

#include "forms/option_button.h"
#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

QRadioButton& Option(const forms::Form& window, int n) {
    return Control<QRadioButton>(window, OptionNames[static_cast<std::size_t>(n - 1)]);
}

int SelectedCount(const forms::Form& window) {
    int count = 0;
    for (int n = 1; n <= 4; ++n) count += Option(window, n).isChecked() ? 1 : 0;
    return count;
}

// An operation after a choice of Option2: the position whose button is
// pressed (1 to 11, 11 the result button) or 0 for the back button's reset.
struct Clearing {
    std::string Name;
    int Position;
    bool Clears;
};
void PrintTo(const Clearing& row, std::ostream* os) {
    *os << row.Name;
}

using OptionsAfterAnOperation = WithProgramAndParam<Clearing>;

TEST_P(OptionsAfterAnOperation, AreClearedOnlyByTheLaterStepsAndTheReset) {
    const Clearing& row = GetParam();
    TestWindowForm& test = program.OpenByClick(4);
    const forms::Form& window = test;
    StepTo(window, row.Position == 0 ? 3 : row.Position - 1);
    Click(window, "Option2");
    ASSERT_EQ(test.Run().ChosenOption(), 2);

    Click(window, row.Position == 0 ? "Command12" : StepButtonAt(row.Position));

    EXPECT_EQ(Option(window, 2).isChecked(), !row.Clears);
    EXPECT_EQ(SelectedCount(window), row.Clears ? 0 : 1);
    // Clearing the buttons is no choice of the pupil's.
    EXPECT_EQ(test.Run().ChosenOption(), row.Clears ? 0 : 2);
}

std::vector<Clearing> Operations() {
    std::vector<Clearing> rows{{"Step1", 1, false}};
    for (int k = 2; k <= 10; ++k) rows.push_back({"Step" + std::to_string(k), k, true});
    rows.push_back({"Result", StepOrderTable::ResultPosition, false});
    rows.push_back({"Reset", 0, true});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(TestWindow, OptionsAfterAnOperation, ::testing::ValuesIn(Operations()),
                         [](const auto& param) { return param.param.Name; });

class OptionButtons : public WithProgram {
protected:
    TestWindowForm& test2 = program.OpenActiveByClick(2);
    forms::Form& window = test2;
};

TEST_F(OptionButtons, WritingFalseToAllFourLeavesNoneSelectedAndTheGroupStillExclusive) {
    Click(window, "Option3");
    for (std::string_view option : OptionNames)
        Control<forms::OptionButton>(window, option).SetValue(false);
    EXPECT_EQ(SelectedCount(window), 0);

    Click(window, "Option1");
    Click(window, "Option4");
    EXPECT_TRUE(Option(window, 4).isChecked());
    EXPECT_EQ(SelectedCount(window), 1);
    EXPECT_EQ(test2.Run().ChosenOption(), 4);
}

TEST_F(OptionButtons, AMouseSelectionClearsTheOthersAndReachesTheRun) {
    for (int n : {3, 1, 2}) {
        Click(window, OptionNames[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(test2.Run().ChosenOption(), n);
        EXPECT_EQ(SelectedCount(window), 1);
    }
}

TEST_F(OptionButtons, ClickingIntoAnAnswerBoxSelectsNothing) {
    StepTo(window, 1);
    QTest::mouseClick(&Control(window, "Text3"), Qt::LeftButton);
    EXPECT_EQ(SelectedCount(window), 0);
    EXPECT_EQ(test2.Run().ChosenOption(), 0);
}

TEST_F(OptionButtons, ArrowKeysMoveTheSelectionAndReachTheRun) {
    Click(window, "Option1");
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    EXPECT_TRUE(Option(window, 2).isChecked());
    EXPECT_EQ(test2.Run().ChosenOption(), 2);

    QTest::keyClick(window.windowHandle(), Qt::Key_Right);
    EXPECT_TRUE(Option(window, 3).isChecked());
    EXPECT_EQ(test2.Run().ChosenOption(), 3);
    EXPECT_EQ(SelectedCount(window), 1);
}

TEST_F(OptionButtons, SpaceSelectsTheFocusedOptionAndReachesTheRun) {
    Option(window, 3).setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(Option(window, 3).isChecked());
    EXPECT_EQ(test2.Run().ChosenOption(), 3);
}

// A screen reader or a switch device selects through the button's accessible
// action, which toggles it without a click.
TEST_F(OptionButtons, TheAccessibleToggleActionSelectsAndReachesTheRun) {
    QAccessibleActionInterface* action = Accessible(Option(window, 3)).actionInterface();
    ASSERT_TRUE(action);
    action->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(Option(window, 3).isChecked());
    EXPECT_EQ(test2.Run().ChosenOption(), 3);
}

TEST_F(OptionButtons, WritingAValueIsNoChoice) {
    Click(window, "Option2");
    Control<forms::OptionButton>(window, "Option4").SetValue(true);
    EXPECT_EQ(test2.Run().ChosenOption(), 2);
}

}  // namespace
}  // namespace quiz::ui::testing

namespace quiz::ui::testing {
namespace {

// Four presses of one arrow visit every option of the group once, as in any
// radio group: from Option1, Down lands on 2, 3, 4 and 1 again; Up on 4, 3, 2
// and 1. The order is the options' own on every window, test1 included.
struct RoundTheGroup {
    int Window;
    Qt::Key Key;
    std::array<int, 4> Landed;
};
void PrintTo(const RoundTheGroup& row, std::ostream* os) {
    *os << "test" << row.Window << " key " << row.Key;
}

using ArrowsRoundTheGroup = WithProgramAndParam<RoundTheGroup>;

TEST_P(ArrowsRoundTheGroup, FourPressesVisitEveryOptionOnce) {
    const RoundTheGroup& row = GetParam();
    TestWindowForm& test = program.OpenActiveByClick(row.Window);
    StepTo(test, 1);
    Option(test, 1).setFocus(Qt::TabFocusReason);
    for (int landed : row.Landed) {
        QTest::keyClick(test.windowHandle(), row.Key);
        EXPECT_TRUE(Option(test, landed).hasFocus()) << "Option" << landed;
        EXPECT_EQ(test.Run().ChosenOption(), landed);
    }
}

INSTANTIATE_TEST_SUITE_P(TestWindow, ArrowsRoundTheGroup,
                         ::testing::Values(RoundTheGroup{2, Qt::Key_Down, {2, 3, 4, 1}},
                                           RoundTheGroup{2, Qt::Key_Up, {4, 3, 2, 1}},
                                           RoundTheGroup{1, Qt::Key_Down, {2, 3, 4, 1}},
                                           RoundTheGroup{1, Qt::Key_Left, {4, 3, 2, 1}},
                                           RoundTheGroup{10, Qt::Key_Right, {2, 3, 4, 1}}));

// Tab and Shift+Tab stop once in the group: at the chosen option, or with none
// chosen at the option the tab order meets first that way, whichever option
// had the focus before. Entering chooses nothing.
struct GroupEntry {
    std::string Name;
    int Window;
    std::string_view From;  // the control the key is pressed on
    bool Backwards;         // Shift+Tab
    int Chosen;             // the option chosen before, or 0
    int Entered;
};
void PrintTo(const GroupEntry& row, std::ostream* os) {
    *os << row.Name;
}

using TabIntoTheGroup = WithProgramAndParam<GroupEntry>;

TEST_P(TabIntoTheGroup, EntersAtTheChosenOptionOrTheFirstMet) {
    const GroupEntry& row = GetParam();
    TestWindowForm& test = program.OpenActiveByClick(row.Window);
    StepTo(test, 2);
    // Option3 had the focus last: chosen for question 2, which the step to
    // question 3 cleared.
    Click(test, "Option3");
    Click(test, StepButtonAt(3));
    ASSERT_EQ(test.Run().ChosenOption(), 0);
    if (row.Chosen) Click(test, "Option" + std::to_string(row.Chosen));
    Control(test, row.From).setFocus(Qt::OtherFocusReason);

    QTest::keyClick(test.windowHandle(), Qt::Key_Tab,
                    row.Backwards ? Qt::ShiftModifier : Qt::NoModifier);

    EXPECT_TRUE(Option(test, row.Entered).hasFocus())
        << "focus on " << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_EQ(test.Run().ChosenOption(), row.Chosen);
    EXPECT_EQ(SelectedCount(test), row.Chosen ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    TestWindow, TabIntoTheGroup,
    ::testing::Values(GroupEntry{"Test2TabFromTheQuestion", 2, "Text1", false, 0, 1},
                      GroupEntry{"Test2BacktabFromTheAnswers", 2, "Text2", true, 0, 4},
                      GroupEntry{"Test2TabToTheChosen", 2, "Text1", false, 2, 2},
                      GroupEntry{"Test2BacktabToTheChosen", 2, "Text2", true, 4, 4},
                      GroupEntry{"Test1BacktabFromTheQuestion", 1, "Text1", true, 0, 1},
                      GroupEntry{"Test1TabFromTheAnswers", 1, "Text2", false, 0, 4},
                      GroupEntry{"Test1BacktabToTheChosen", 1, "Text1", true, 3, 3},
                      GroupEntry{"Test10TabToTheChosen", 10, "Text1", false, 4, 4}),
    [](const auto& param) { return param.param.Name; });

// Leaving the group by Tab goes past its other options to the next control.
using TabOutOfTheGroup = WithProgram;

TEST_F(TabOutOfTheGroup, PassesTheOtherOptions) {
    TestWindowForm& test = program.OpenActiveByClick(2);
    Option(test, 2).setFocus(Qt::TabFocusReason);
    QTest::keyClick(test.windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(Control(test, "Text2").hasFocus());
    Option(test, 3).setFocus(Qt::TabFocusReason);
    QTest::keyClick(test.windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(Control(test, "Text1").hasFocus());
}

}  // namespace
}  // namespace quiz::ui::testing
