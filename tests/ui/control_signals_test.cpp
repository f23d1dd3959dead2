// The signals the forms layer's controls document: a frame signals the choice
// of one of its options under the number its description gives that option,
// never for a written Value; a window signals a close request and stays open.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <array>

#include "forms/frame.h"
#include "forms/option_button.h"
#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

constexpr forms::ControlDescription Option(std::string_view name, int number, int top) {
    return {.Class = forms::ControlClass::OptionButton,
            .Name = name,
            .Container = "Frame1",
            .Left = 120,
            .Top = top,
            .Width = 255,
            .Height = 375,
            .Caption = {},
            .TabIndex = forms::NoTabIndex,
            .OptionNumber = number};
}

// A frame whose options are described out of their numbers' order, so that a
// number taken from the order of building shows.
constexpr std::array<forms::ControlDescription, 4> FrameControls{{
    {.Class = forms::ControlClass::Frame,
     .Name = "Frame1",
     .Container = {},
     .Left = 120,
     .Top = 120,
     .Width = 1500,
     .Height = 1800,
     .Caption = "Frame",
     .TabIndex = forms::NoTabIndex},
    Option("Second", 2, 240),
    Option("Third", 3, 720),
    Option("First", 1, 1200),
}};

class FrameOptions : public ::testing::Test {
protected:
    forms::StrayInput strayInput{QtDoubleClick()};
    forms::Form form{forms::FormDescription{.Name = "frame",
                                            .Caption = "frame",
                                            .Left = 0,
                                            .Top = 0,
                                            .Width = 1800,
                                            .Height = 2100,
                                            .BackColor = 0x00808000,
                                            .Font = nullptr,
                                            .Controls = FrameControls},
                     strayInput};
    QSignalSpy chosen{&form.Control<forms::Frame>("Frame1"), &forms::Frame::OptionSelected};
};

TEST_F(FrameOptions, SignalTheNumberTheirDescriptionGives) {
    for (auto [name, number] : {std::pair{"First", 1}, {"Third", 3}, {"Second", 2}}) {
        QTest::mouseClick(&form.Control<forms::OptionButton>(name), Qt::LeftButton);
        ASSERT_EQ(chosen.count(), 1) << name;
        EXPECT_EQ(chosen.takeFirst().at(0).toInt(), number) << name;
    }
}

TEST_F(FrameOptions, AreExclusiveAndAWrittenValueSignalsNothing) {
    form.Control<forms::OptionButton>("Third").SetValue(true);
    form.Control<forms::OptionButton>("First").SetValue(true);
    EXPECT_FALSE(form.Control<forms::OptionButton>("Third").Value());
    form.Control<forms::OptionButton>("First").SetValue(false);
    for (const char* name : {"First", "Second", "Third"})
        EXPECT_FALSE(form.Control<forms::OptionButton>(name).Value()) << name;
    EXPECT_EQ(chosen.count(), 0);
}

TEST(FormClose, IsRequestedAndTheWindowStaysOpen) {
    QuizFixture program;
    forms::Form& menu = program.Menu();
    // What "выход" would do is the menu's own handler; keep the program here.
    QObject::disconnect(&menu, &forms::Form::CloseRequested, &menu, nullptr);
    QSignalSpy requested(&menu, &forms::Form::CloseRequested);
    EXPECT_FALSE(menu.close());
    EXPECT_EQ(requested.count(), 1);
    EXPECT_TRUE(menu.isVisible());
}

}  // namespace
}  // namespace quiz::ui::testing
