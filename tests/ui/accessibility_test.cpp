// What a screen reader is told: each option button is named by the answer
// beside it, windows and buttons by their captions.
#include <gtest/gtest.h>

#include <QAbstractButton>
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
    const Form& window = quiz.OpenFromMenu(6).Window();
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

TEST_F(AccessibleNames, WindowsAndButtonsCarryTheirCaptions) {
    Form& menu = quiz.Menu();
    EXPECT_EQ(AccessibleName(menu), menu.windowTitle());
    for (int n = 1; n <= 11; ++n) {
        auto& button = ControlAs<QAbstractButton>(menu, "Command" + std::to_string(n));
        EXPECT_EQ(AccessibleName(button), button.text());
    }
    Form& test = quiz.OpenFromMenu(2).Window();
    EXPECT_EQ(AccessibleName(test), test.windowTitle());
    for (int n = 1; n <= 12; ++n) {
        auto& button = ControlAs<QAbstractButton>(test, "Command" + std::to_string(n));
        EXPECT_EQ(AccessibleName(button), button.text());
    }
}

}  // namespace
}  // namespace quiz::ui::testing
