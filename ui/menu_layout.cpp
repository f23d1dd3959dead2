#include "ui/menu_layout.h"

#include "ui/design_look.h"

namespace quiz::ui {

namespace {

// Top and height of test button n; buttons 2 and 3 carry the longest captions.
struct ButtonRow {
    int Top, Height;
};
constexpr std::array<ButtonRow, TestCount> TestButtonRows{{
    {480, 375},
    {960, 495},
    {1560, 495},
    {2160, 375},
    {2640, 375},
    {3120, 375},
    {3600, 375},
    {4080, 375},
    {4560, 375},
    {5040, 375},
}};
constexpr int TestButtonLeft = 1560;
constexpr int TestButtonWidth = 6375;

}  // namespace

std::array<forms::ControlDescription, MenuControlCount> MenuControls(
    const std::array<TestDefinition, TestCount>& catalogue) {
    std::array<forms::ControlDescription, MenuControlCount> controls{{
        {.Class = forms::ControlClass::Label,
         .Name = menu_control::Heading,
         .Container = {},
         .Left = 2400,
         .Top = 120,
         .Width = 3885,
         .Height = 360,
         .Caption = "Выберите один из тестов",
         .TabIndex = 11,
         .ForeColor = HeadingColor,
         .Font = &HeadingFont,
         .Alignment = forms::TextAlignment::Center,
         .Transparent = true},
        {.Class = forms::ControlClass::Image,
         .Name = menu_control::Picture,
         .Container = {},
         .Left = 0,
         .Top = 840,
         .Width = 1665,
         .Height = 2715,
         .Caption = {},
         .TabIndex = forms::NoTabIndex},
    }};
    for (std::size_t n = 0; n < TestCount; ++n) {
        controls[n + 2] = {.Class = forms::ControlClass::CommandButton,
                           .Name = menu_control::TestButtons[n],
                           .Container = {},
                           .Left = TestButtonLeft,
                           .Top = TestButtonRows[n].Top,
                           .Width = TestButtonWidth,
                           .Height = TestButtonRows[n].Height,
                           .Caption = catalogue[n].MenuCaption,
                           .TabIndex = static_cast<int>(n),
                           .BackColor = MenuButtonFace,
                           .PaintedFace = true};
    }
    controls[12] = {.Class = forms::ControlClass::CommandButton,
                    .Name = menu_control::ExitButton,
                    .Container = {},
                    .Left = 240,
                    .Top = 5280,
                    .Width = 975,
                    .Height = 255,
                    .Caption = "выход",
                    .TabIndex = 10,
                    .BackColor = MenuButtonFace,
                    .Font = &ExitFont,
                    .PaintedFace = true};
    return controls;
}

forms::FormDescription MenuFormDescription(
    const std::array<forms::ControlDescription, MenuControlCount>& controls) {
    return {.Name = "menu",
            .Caption = "Морвалис",
            .Left = 3930,
            .Top = 2925,
            .Width = 8085,
            .Height = 5670,
            .BackColor = Teal,
            .Font = &ButtonFont,
            .Controls = controls};
}

}  // namespace quiz::ui
