// Under a locale that is not UTF-8 (LANG=C, LC_ALL=C, as ctest runs this
// binary) the Cyrillic of the windows stays exactly the Cyrillic of the
// catalogue: captions, every question and answer, the result line, and what
// the pupil types.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <string>

#include "core/catalogue.h"
#include "tests/support/quiz_fixture.h"

namespace quiz::reliability {
namespace {

using namespace ui::testing;
using forms::ToQString;

// The bytes a widget shows, back in UTF-8, for comparison with the catalogue.
std::string Shown(const QString& text) {
    return text.toUtf8().toStdString();
}

std::string Caption(forms::Form& window, std::string_view button) {
    return Shown(static_cast<QAbstractButton*>(&Control(window, button))->text());
}

TEST(CLocale, RunsUnderTheCLocale) {
    const char* all = std::getenv("LC_ALL");
    ASSERT_NE(all, nullptr) << "run with LC_ALL=C (ctest does)";
    EXPECT_STREQ(all, "C");
}

using CLocaleTest = WithProgramAndParam<int>;

TEST_P(CLocaleTest, CaptionsAndQuestionsRoundTripThroughTheWidgets) {
    const TestDefinition& test = TestCatalogue()[static_cast<std::size_t>(GetParam() - 1)];
    EXPECT_EQ(Caption(program.Menu(), "Command" + std::to_string(test.Number)), test.MenuCaption);
    forms::Form& window = program.OpenByPress(test.Number);
    EXPECT_EQ(Shown(window.windowTitle()), test.WindowCaption);
    for (const Step& step : StepOrder.Steps) {
        SCOPED_TRACE(std::string(step.Caption));
        EXPECT_EQ(Caption(window, step.ButtonName), step.Caption);
        program.Press(step.ButtonName);
        if (step.Position == StepOrderTable::ResultPosition) {
            EXPECT_EQ(Shown(Text(window, "Text1")), "Из10 вопросов правильно отвечено на 0");
            continue;
        }
        const Question& question = test.Questions[static_cast<std::size_t>(step.Position - 1)];
        EXPECT_EQ(Shown(Text(window, "Text1")), question.Prompt);
        for (std::size_t n = 0; n < question.Answers.size(); ++n)
            EXPECT_EQ(Shown(Text(window, TextBoxNames[n + 1])), question.Answers[n]);
    }
    EXPECT_EQ(Caption(window, "Command12"), "В главное меню");
}

INSTANTIATE_TEST_SUITE_P(Tests, CLocaleTest, testing::Range(1, TestCount + 1));

TEST(CLocale, TypedCyrillicStaysAsTyped) {
    QuizFixture program;
    forms::Form& window = program.OpenByPress(1);
    Control(window, "Text3").setFocus();
    const QString typed = QString::fromUtf8("Жёлтый ёж: «да»");
    for (const QChar letter : typed)
        QTest::sendKeyEvent(QTest::Click, window.windowHandle(),
                            static_cast<Qt::Key>(letter.toUpper().unicode()), QString(letter),
                            Qt::NoModifier);
    EXPECT_EQ(Shown(Text(window, "Text3")), "Жёлтый ёж: «да»");
}

}  // namespace
}  // namespace quiz::reliability
