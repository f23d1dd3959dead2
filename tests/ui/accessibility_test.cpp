// What a screen reader is told: each option button is named by the answer
// beside it, windows and buttons by their captions.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPlainTextEdit>
#include <string>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

QString AccessibleName(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible ? accessible->text(QAccessible::Name) : QString("(no interface)");
}

class AccessibleNames : public ::testing::Test {
protected:
    QuizFixture quiz;
};

TEST_F(AccessibleNames, EachOptionIsNamedByTheAnswerBesideItAfterEveryStep) {
    const Form& window = quiz.OpenFromMenu(6);
    for (int k : {1, 2, 7}) {
        StepTo(window, k);
        for (int n = 1; n <= 4; ++n) {
            const QString beside =
                ControlAs<QPlainTextEdit>(window, "Text" + std::to_string(n + 1)).toPlainText();
            EXPECT_EQ(AccessibleName(Control(window, "Option" + std::to_string(n))), beside)
                << "question " << k << ", option " << n;
        }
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
