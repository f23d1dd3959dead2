// What a screen reader is told: windows and buttons are named by their stored
// captions. How the option buttons are named is in tests/reliability.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

using AccessibleNames = WithProgram;

// The names are the stored captions, not whatever the controls show.
TEST_F(AccessibleNames, WindowsAndButtonsCarryTheirStoredCaptions) {
    forms::Form& menu = program.Menu();
    EXPECT_EQ(AccessibleName(menu), forms::ToQString("Морвалис"));
    for (int n = 1; n <= TestCount; ++n)
        EXPECT_EQ(AccessibleName(Control(menu, "Command" + std::to_string(n))),
                  forms::ToQString(TestCatalogue()[static_cast<std::size_t>(n - 1)].MenuCaption));
    EXPECT_EQ(AccessibleName(Control(menu, "Command11")), forms::ToQString("выход"));

    forms::Form& test = program.OpenByClick(2);
    EXPECT_EQ(AccessibleName(test), forms::ToQString(TestCatalogue()[1].WindowCaption));
    for (const Step& step : StepOrder.Steps)
        EXPECT_EQ(AccessibleName(Control(test, step.ButtonName)), forms::ToQString(step.Caption));
    EXPECT_EQ(AccessibleName(Control(test, "Command12")), forms::ToQString("В главное меню"));
}

}  // namespace
}  // namespace quiz::ui::testing
