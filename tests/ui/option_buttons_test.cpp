// The four option buttons of a test window: which operations clear them, the
// exclusive group, and the selections that reach the run as a choice.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <ostream>
#include <string>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

constexpr std::array<std::string_view, 4> Options{"Option1", "Option2", "Option3", "Option4"};

QRadioButton& Option(const QWidget& window, int n) {
    return ControlAs<QRadioButton>(window, Options[static_cast<std::size_t>(n - 1)]);
}

int SelectedCount(const QWidget& window) {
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

class OptionsAfterAnOperation : public ::testing::TestWithParam<Clearing> {
protected:
    QuizFixture quiz;
};

TEST_P(OptionsAfterAnOperation, AreClearedOnlyByTheLaterStepsAndTheReset) {
    const Clearing& row = GetParam();
    TestForm& test = quiz.OpenFromMenu(4);
    const Form& window = test.Window();
    StepTo(window, row.Position == 0 ? 3 : row.Position - 1);
    Click(window, "Option2");
    ASSERT_EQ(test.Run().ChosenOption(), 2);

    Click(window, row.Position == 0 ? "Command12" : StepOrder.At(row.Position).Button);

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

class OptionButtons : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowActive(&window)); }

    QuizFixture quiz;
    TestForm& test2 = quiz.OpenFromMenu(2);
    Form& window = test2.Window();
};

TEST_F(OptionButtons, WritingFalseToAllFourLeavesNoneSelectedAndTheGroupStillExclusive) {
    Click(window, "Option3");
    for (std::string_view option : Options)
        SetValue(ControlAs<QRadioButton>(window, option), false);
    EXPECT_EQ(SelectedCount(window), 0);

    Click(window, "Option1");
    Click(window, "Option4");
    EXPECT_TRUE(Option(window, 4).isChecked());
    EXPECT_EQ(SelectedCount(window), 1);
    EXPECT_EQ(test2.Run().ChosenOption(), 4);
}

TEST_F(OptionButtons, AMouseSelectionClearsTheOthersAndReachesTheRun) {
    for (int n : {3, 1, 2}) {
        Click(window, Options[static_cast<std::size_t>(n - 1)]);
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
    EXPECT_TRUE(Option(window, 4).isChecked());
    EXPECT_EQ(test2.Run().ChosenOption(), 4);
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
    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(&Option(window, 3));
    ASSERT_TRUE(option && option->actionInterface());
    option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(Option(window, 3).isChecked());
    EXPECT_EQ(test2.Run().ChosenOption(), 3);
}

TEST_F(OptionButtons, WritingAValueIsNoChoice) {
    Click(window, "Option2");
    SetValue(Option(window, 4), true);
    EXPECT_EQ(test2.Run().ChosenOption(), 2);
}

}  // namespace
}  // namespace quiz::ui::testing
