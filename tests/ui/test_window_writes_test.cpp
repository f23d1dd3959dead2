// What a test window writes after each operation, read back from its widgets.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

using TestWindowWrites = WithProgram;

TEST_F(TestWindowWrites, StepThreeOnTestTwoWritesTextsClearsOptionsAndShowsStepFour) {
    TestWindowForm& test2 = program.OpenByClick(2);
    const forms::Form& window = test2;
    StepTo(window, 2);
    Click(window, "Option4");
    ASSERT_TRUE(Control<QRadioButton>(window, "Option4").isChecked());

    Click(window, "Command3");

    const Question& third = TestCatalogue()[1].Questions[2];
    EXPECT_EQ(Text(window, "Text1"), forms::ToQString(third.Prompt));
    for (std::size_t n = 0; n < OptionNames.size(); ++n)
        EXPECT_EQ(Text(window, TextBoxNames[n + 1]), forms::ToQString(third.Answers[n]))
            << "answer " << n + 1;
    for (std::string_view option : OptionNames)
        EXPECT_FALSE(Control<QRadioButton>(window, option).isChecked()) << option;
    EXPECT_EQ(ShownButtons(window), (QStringList{"Command4", "Command12"}));
    EXPECT_TRUE(Control(window, "Command12").isVisible());
    EXPECT_EQ(test2.Run().Answered(), 2);
    EXPECT_EQ(test2.Run().Correct(), 1);  // question 2 of test 2 has key 4
}

TEST_F(TestWindowWrites, ResultChangesOnlyTheQuestionBox) {
    const forms::Form& window = program.OpenByClick(5);
    StepTo(window, 10);
    Click(window, "Option3");
    QStringList answersBefore;
    for (std::size_t n = 1; n < TextBoxNames.size(); ++n)
        answersBefore.append(Text(window, TextBoxNames[n]));

    Click(window, "Command5");

    EXPECT_TRUE(Text(window, "Text1").startsWith(QString::fromUtf8("Из")));
    for (std::size_t n = 1; n < TextBoxNames.size(); ++n)
        EXPECT_EQ(Text(window, TextBoxNames[n]), answersBefore[static_cast<qsizetype>(n - 1)]);
    EXPECT_TRUE(Control<QRadioButton>(window, "Option3").isChecked());
    EXPECT_EQ(ShownButtons(window), (QStringList{"Command5", "Command12"}));
}

TEST_F(TestWindowWrites, TypedAnswersSurviveTheResult) {
    const forms::Form& window = program.OpenByClick(1);
    StepTo(window, 10);
    for (std::size_t n = 1; n < TextBoxNames.size(); ++n)
        QTest::keyClicks(&Control(window, TextBoxNames[n]), "typed");
    QStringList typed;
    for (std::size_t n = 1; n < TextBoxNames.size(); ++n)
        typed.append(Text(window, TextBoxNames[n]));

    Click(window, "Command5");

    for (std::size_t n = 1; n < TextBoxNames.size(); ++n) {
        EXPECT_TRUE(Text(window, TextBoxNames[n]).contains("typed")) << TextBoxNames[n];
        EXPECT_EQ(Text(window, TextBoxNames[n]), typed[static_cast<qsizetype>(n - 1)]);
    }
}

TEST_F(TestWindowWrites, TypedTextIsReplacedByTheNextStep) {
    const forms::Form& window = program.OpenByClick(1);
    StepTo(window, 1);
    for (std::string_view box : TextBoxNames) QTest::keyClicks(&Control(window, box), "typed");

    Click(window, "Command2");

    const Question& second = TestCatalogue()[0].Questions[1];
    EXPECT_EQ(Text(window, "Text1"), forms::ToQString(second.Prompt));
    for (std::size_t n = 0; n < OptionNames.size(); ++n)
        EXPECT_EQ(Text(window, TextBoxNames[n + 1]), forms::ToQString(second.Answers[n]));
}

}  // namespace
}  // namespace quiz::ui::testing
