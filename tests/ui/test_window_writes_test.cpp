// What a test window writes after each operation, read back from its widgets.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <array>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

constexpr std::array<std::string_view, 5> Boxes{"Text1", "Text2", "Text3", "Text4", "Text5"};
constexpr std::array<std::string_view, 4> Options{"Option1", "Option2", "Option3", "Option4"};

QString Shown(const QWidget& window, std::string_view box) {
    return ControlAs<QPlainTextEdit>(window, box).toPlainText();
}

class TestWindowWrites : public ::testing::Test {
protected:
    QuizFixture quiz;
};

TEST_F(TestWindowWrites, StepThreeOnTestTwoWritesTextsClearsOptionsAndShowsStepFour) {
    TestForm& test2 = quiz.OpenFromMenu(2);
    const Form& window = test2;
    StepTo(window, 2);
    Click(window, "Option4");
    ASSERT_TRUE(ControlAs<QRadioButton>(window, "Option4").isChecked());

    Click(window, "Command3");

    const Question& third = TestCatalogue()[1].Questions[2];
    EXPECT_EQ(Shown(window, "Text1"), ToQString(third.Prompt));
    for (std::size_t n = 0; n < Options.size(); ++n)
        EXPECT_EQ(Shown(window, Boxes[n + 1]), ToQString(third.Answers[n])) << "answer " << n + 1;
    for (std::string_view option : Options)
        EXPECT_FALSE(ControlAs<QRadioButton>(window, option).isChecked()) << option;
    EXPECT_EQ(ShownButtons(window), (QStringList{"Command4", "Command12"}));
    EXPECT_TRUE(Control(window, "Command12").isVisible());
    EXPECT_EQ(test2.Run().Answered(), 2);
    EXPECT_EQ(test2.Run().Correct(), 1);  // question 2 of test 2 has key 4
}

TEST_F(TestWindowWrites, ResultChangesOnlyTheQuestionBox) {
    const Form& window = quiz.OpenFromMenu(5);
    StepTo(window, 10);
    Click(window, "Option3");
    QStringList answersBefore;
    for (std::size_t n = 1; n < Boxes.size(); ++n) answersBefore.append(Shown(window, Boxes[n]));

    Click(window, "Command5");

    EXPECT_TRUE(Shown(window, "Text1").startsWith(QString::fromUtf8("Из")));
    for (std::size_t n = 1; n < Boxes.size(); ++n)
        EXPECT_EQ(Shown(window, Boxes[n]), answersBefore[static_cast<qsizetype>(n - 1)]);
    EXPECT_TRUE(ControlAs<QRadioButton>(window, "Option3").isChecked());
    EXPECT_EQ(ShownButtons(window), (QStringList{"Command5", "Command12"}));
}

TEST_F(TestWindowWrites, TypedAnswersSurviveTheResult) {
    const Form& window = quiz.OpenFromMenu(1);
    StepTo(window, 10);
    for (std::size_t n = 1; n < Boxes.size(); ++n)
        QTest::keyClicks(&Control(window, Boxes[n]), "typed");
    QStringList typed;
    for (std::size_t n = 1; n < Boxes.size(); ++n) typed.append(Shown(window, Boxes[n]));

    Click(window, "Command5");

    for (std::size_t n = 1; n < Boxes.size(); ++n) {
        EXPECT_TRUE(Shown(window, Boxes[n]).contains("typed")) << Boxes[n];
        EXPECT_EQ(Shown(window, Boxes[n]), typed[static_cast<qsizetype>(n - 1)]);
    }
}

TEST_F(TestWindowWrites, TypedTextIsReplacedByTheNextStep) {
    const Form& window = quiz.OpenFromMenu(1);
    StepTo(window, 1);
    for (std::string_view box : Boxes) QTest::keyClicks(&Control(window, box), "typed");

    Click(window, "Command2");

    const Question& second = TestCatalogue()[0].Questions[1];
    EXPECT_EQ(Shown(window, "Text1"), ToQString(second.Prompt));
    for (std::size_t n = 0; n < Options.size(); ++n)
        EXPECT_EQ(Shown(window, Boxes[n + 1]), ToQString(second.Answers[n]));
}

}  // namespace
}  // namespace quiz::ui::testing
