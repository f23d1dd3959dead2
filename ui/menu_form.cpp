#include "ui/menu_form.h"

#include <QLabel>
#include <QPixmap>

#include "ui/design_fonts.h"

namespace quiz::ui {

namespace {

#include "assets/menu_picture.xpm"

constexpr StoredColour TestButtonFace = 0x00FFFF80;  // (128, 255, 255)
constexpr StoredColour HeadingColour = 0x00FFFFC0;   // (192, 255, 255)
inline constexpr FontDescription ExitFont{"MS Sans Serif", 9.75, true, CyrillicCharset};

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
constexpr std::array<std::string_view, TestCount> TestButtonNames{
    "Command1", "Command2", "Command3", "Command4", "Command5",
    "Command6", "Command7", "Command8", "Command9", "Command10"};
constexpr int TestButtonLeft = 1560;
constexpr int TestButtonWidth = 6375;

}  // namespace

std::array<ControlDescription, MenuControlCount> MenuControls(
    const std::array<TestDefinition, TestCount>& catalogue) {
    std::array<ControlDescription, MenuControlCount> controls{{
        {.Class = ControlClass::Label,
         .Name = "Label1",
         .Container = {},
         .Left = 2400,
         .Top = 120,
         .Width = 3885,
         .Height = 360,
         .Caption = "Выберите один из тестов",
         .TabIndex = 11,
         .ForeColor = HeadingColour,
         .Font = &HeadingFont,
         .Alignment = TextAlignment::Centre,
         .Transparent = true},
        {.Class = ControlClass::Image,
         .Name = "Image1",
         .Container = {},
         .Left = 0,
         .Top = 840,
         .Width = 1665,
         .Height = 2715,
         .Caption = {},
         .TabIndex = NoTabIndex},
    }};
    for (std::size_t n = 0; n < TestCount; ++n) {
        controls[n + 2] = {.Class = ControlClass::CommandButton,
                           .Name = TestButtonNames[n],
                           .Container = {},
                           .Left = TestButtonLeft,
                           .Top = TestButtonRows[n].Top,
                           .Width = TestButtonWidth,
                           .Height = TestButtonRows[n].Height,
                           .Caption = catalogue[n].MenuCaption,
                           .TabIndex = static_cast<int>(n),
                           .BackColor = TestButtonFace,
                           .PaintedFace = true};
    }
    controls[12] = {.Class = ControlClass::CommandButton,
                    .Name = "Command11",
                    .Container = {},
                    .Left = 240,
                    .Top = 5280,
                    .Width = 975,
                    .Height = 255,
                    .Caption = "выход",
                    .TabIndex = 10,
                    .BackColor = TestButtonFace,
                    .Font = &ExitFont,
                    .PaintedFace = true};
    return controls;
}

FormDescription MenuFormDescription(
    const std::array<ControlDescription, MenuControlCount>& controls) {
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

MenuForm::MenuForm(const std::array<TestDefinition, TestCount>& catalogue, Navigation& navigation)
    : controls_(MenuControls(catalogue)), form_(MenuFormDescription(controls_)) {
    // The picture's first frame, stretched to the control in both directions.
    static_cast<QLabel*>(form_.Control("Image1"))->setPixmap(QPixmap(menu_picture_xpm));
    for (std::size_t n = 0; n < TestCount; ++n) {
        const int number = static_cast<int>(n) + 1;
        form_.OnClick(TestButtonNames[n], [&navigation, number] { navigation.OpenTest(number); });
    }
    form_.OnClick("Command11", [&navigation] { navigation.ExitApplication(); });
    form_.OnCloseRequest([&navigation] { navigation.ExitApplication(); });
}

}  // namespace quiz::ui
