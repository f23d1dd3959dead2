// What a screen reader is told: each option button is named by the answer
// beside it, windows and buttons by their captions.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

using AccessibleNames = QuizTest;

TEST_F(AccessibleNames, EachOptionIsNamedByTheAnswerBesideItAfterEveryStep) {
    const Form& window = quiz.OpenFromMenu(6);
    for (int k : {1, 2, 7}) {
        StepTo(window, k);
        for (std::size_t n = 0; n < OptionNames.size(); ++n)
            EXPECT_EQ(AccessibleName(Control(window, OptionNames[n])),
                      Text(window, TextBoxNames[n + 1]))
                << "question " << k << ", " << OptionNames[n];
        Click(window, "Command12");
        quiz.OpenFromMenu(6);
    }
}

// The names are the stored captions, not whatever the controls show.
TEST_F(AccessibleNames, WindowsAndButtonsCarryTheirStoredCaptions) {
    Form& menu = quiz.Menu();
    EXPECT_EQ(AccessibleName(menu), ToQString("Морвалис"));
    for (int n = 1; n <= TestCount; ++n)
        EXPECT_EQ(AccessibleName(Control(menu, "Command" + std::to_string(n))),
                  ToQString(TestCatalogue()[static_cast<std::size_t>(n - 1)].MenuCaption));
    EXPECT_EQ(AccessibleName(Control(menu, "Command11")), ToQString("выход"));

    Form& test = quiz.OpenFromMenu(2);
    EXPECT_EQ(AccessibleName(test), ToQString(TestCatalogue()[1].WindowCaption));
    for (const StepButton& step : StepOrder.Steps)
        EXPECT_EQ(AccessibleName(Control(test, step.Button)), ToQString(step.Caption));
    EXPECT_EQ(AccessibleName(Control(test, "Command12")), ToQString("В главное меню"));
}

}  // namespace
}  // namespace quiz::ui::testing
