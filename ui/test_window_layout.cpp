#include "ui/test_window_layout.h"

#include <algorithm>

#include "ui/design_look.h"

namespace quiz::ui {

namespace {

constexpr forms::ControlDescription StepButtonDescription(int position, int tabIndex) {
    constexpr int StepLeft = 120, StepPitch = 720;  // neighbours overlap: only one is visible
    return {.Class = forms::ControlClass::CommandButton,
            .Name = StepOrder.At(position).ButtonName,
            .Container = {},
            .Left = StepLeft + StepPitch * (position - 1),
            .Top = 4320,
            .Width = 1455,
            .Height = 375,
            .Caption = StepOrder.At(position).Caption,
            .TabIndex = tabIndex,
            .BackColor = ButtonFace,
            .Font = &ButtonFont,
            .PaintedFace = true};
}

constexpr forms::ControlDescription InFrame(forms::ControlClass controlClass, std::string_view name,
                                            int left, int top, int width, int height, int tabIndex,
                                            std::string_view accessibleName = {}) {
    return {.Class = controlClass,
            .Name = name,
            .Container = test_control::AnswerFrame,
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = height,
            .Caption = {},
            .TabIndex = tabIndex,
            .BackColor =
                controlClass == forms::ControlClass::OptionButton ? Teal : forms::PlatformColor,
            .AccessibleName = accessibleName};
}

// Option button n of the answer frame, the n-th of its group.
constexpr forms::ControlDescription OptionInFrame(int number, int left, int top, int height,
                                                  int tabIndex) {
    forms::ControlDescription option =
        InFrame(forms::ControlClass::OptionButton,
                test_control::OptionButtons[static_cast<std::size_t>(number - 1)], left, top, 255,
                height, tabIndex);
    option.OptionNumber = number;
    return option;
}

// The first window, test1, as designed. Containers come before their controls.
constexpr std::array<forms::ControlDescription, TestWindowControlCount> Test1Controls{{
    {.Class = forms::ControlClass::TextBox,
     .Name = test_control::QuestionBox,
     .Container = {},
     .Left = 120,
     .Top = 240,
     .Width = 7935,
     .Height = 975,
     .Caption = {},
     .TabIndex = 21,
     .Font = &BoxFont,
     .Alignment = forms::TextAlignment::Center,
     .AccessibleName = "Вопрос"},
    {.Class = forms::ControlClass::Label,
     .Name = test_control::Instruction,
     .Container = {},
     .Left = 1200,
     .Top = 1440,
     .Width = 5895,
     .Height = 255,
     .Caption = "Выберите правильный вариат ответа",
     .TabIndex = 22,
     .ForeColor = White,
     .Font = &BoxFont,
     .Alignment = forms::TextAlignment::Center,
     .Transparent = true},
    {.Class = forms::ControlClass::Frame,
     .Name = test_control::AnswerFrame,
     .Container = {},
     .Left = 120,
     .Top = 1800,
     .Width = 7935,
     .Height = 2415,
     .Caption = "Варианты ответов",
     .TabIndex = 12,
     .BackColor = Teal,
     .ForeColor = FrameCaption},
    StepButtonDescription(1, 11),
    StepButtonDescription(2, 10),
    StepButtonDescription(3, 9),
    StepButtonDescription(4, 8),
    StepButtonDescription(5, 6),
    StepButtonDescription(6, 5),
    StepButtonDescription(7, 4),
    StepButtonDescription(8, 3),
    StepButtonDescription(9, 2),
    StepButtonDescription(10, 1),
    {.Class = forms::ControlClass::CommandButton,
     .Name = StepOrder.At(StepOrderTable::ResultPosition).ButtonName,
     .Container = {},
     .Left = 4800,
     .Top = 5040,
     .Width = 2895,
     .Height = 255,
     .Caption = StepOrder.At(StepOrderTable::ResultPosition).Caption,
     .TabIndex = 7,
     .BackColor = ButtonFace,
     .Font = &ButtonFont,
     .PaintedFace = true},
    {.Class = forms::ControlClass::CommandButton,
     .Name = test_control::BackToMenuButton,
     .Container = {},
     .Left = 480,
     .Top = 5040,
     .Width = 2895,
     .Height = 255,
     .Caption = "В главное меню",
     .TabIndex = 0,
     .BackColor = ButtonFace,
     .Font = &ButtonFont,
     .PaintedFace = true},
    OptionInFrame(1, 360, 480, 375, 20),
    OptionInFrame(2, 360, 1440, 495, 19),
    OptionInFrame(3, 4320, 360, 615, 18),
    OptionInFrame(4, 4320, 1440, 495, 17),
    InFrame(forms::ControlClass::TextBox, test_control::TextBoxes[1], 840, 240, 3135, 975, 16,
            "Ответ 1"),
    InFrame(forms::ControlClass::TextBox, test_control::TextBoxes[2], 840, 1320, 3135, 975, 15,
            "Ответ 2"),
    InFrame(forms::ControlClass::TextBox, test_control::TextBoxes[3], 4800, 240, 2895, 975, 14,
            "Ответ 3"),
    InFrame(forms::ControlClass::TextBox, test_control::TextBoxes[4], 4800, 1320, 2895, 975, 13,
            "Ответ 4"),
}};

// The tab order of test2 to test10, first control first: the question, the
// frame, its options and answers, then the buttons in the order they were
// placed (the first four steps, the result button, the last six steps, back
// to the menu), and the instruction last.
constexpr std::array<std::string_view, TestWindowControlCount> LaterTabOrder{
    test_control::QuestionBox,
    test_control::AnswerFrame,
    test_control::OptionButtons[0],
    test_control::OptionButtons[1],
    test_control::OptionButtons[2],
    test_control::OptionButtons[3],
    test_control::TextBoxes[1],
    test_control::TextBoxes[2],
    test_control::TextBoxes[3],
    test_control::TextBoxes[4],
    StepOrder.At(1).ButtonName,
    StepOrder.At(2).ButtonName,
    StepOrder.At(3).ButtonName,
    StepOrder.At(4).ButtonName,
    StepOrder.At(StepOrderTable::ResultPosition).ButtonName,
    StepOrder.At(5).ButtonName,
    StepOrder.At(6).ButtonName,
    StepOrder.At(7).ButtonName,
    StepOrder.At(8).ButtonName,
    StepOrder.At(9).ButtonName,
    StepOrder.At(10).ButtonName,
    test_control::BackToMenuButton,
    test_control::Instruction};

// A name missing from the table would silently put its control last.
constexpr bool ListsEveryControl(
    const std::array<std::string_view, TestWindowControlCount>& order) {
    for (const forms::ControlDescription& control : Test1Controls)
        if (std::find(order.begin(), order.end(), control.Name) == order.end()) return false;
    return true;
}
static_assert(ListsEveryControl(LaterTabOrder));

// How a window differs from test1.
struct WindowVariant {
    int Left, Top, Width, Height;  // the client area
    int Shift;                     // added to the Left of every control on the window but Text1
    int Text1Shift;                // added to the Left of Text1
    int LeftBoxWidth;              // Text2 and Text3
    int RightBoxWidth;             // Text4 and Text5
    bool LaterTabOrder;
};

constexpr std::array<WindowVariant, TestCount> Variants{{
    {3930, 3045, 8190, 5670, 0, 0, 3135, 2895, false},
    {3930, 2925, 8220, 5715, 120, 0, 3015, 3015, true},
    {3810, 3045, 8235, 5685, 0, 0, 3015, 3015, true},
    {3810, 3045, 8190, 5655, 0, 0, 3255, 3015, true},
    {3930, 2925, 8175, 5655, 0, 0, 3015, 3015, true},
    {3930, 2925, 8175, 5655, 0, 0, 3135, 3015, true},
    {3930, 3045, 8175, 5655, 0, 0, 3255, 3015, true},
    {3810, 3045, 8190, 5655, 0, 0, 3015, 3015, true},
    {3930, 3045, 8175, 5655, 0, 0, 3015, 3015, true},
    {3930, 2925, 8355, 5760, 120, 120, 3015, 3015, true},
}};

constexpr std::array<std::string_view, TestCount> TestWindowNames{
    "test1", "test2", "test3", "test4", "test5", "test6", "test7", "test8", "test9", "test10"};

const WindowVariant& VariantOf(int testNumber) {
    return Variants[static_cast<std::size_t>(testNumber - 1)];
}

}  // namespace

std::array<forms::ControlDescription, TestWindowControlCount> TestWindowControls(int testNumber) {
    const WindowVariant& variant = VariantOf(testNumber);
    std::array<forms::ControlDescription, TestWindowControlCount> controls = Test1Controls;
    for (forms::ControlDescription& control : controls) {
        if (control.Name == test_control::QuestionBox)
            control.Left += variant.Text1Shift;
        else if (control.Container.empty())
            control.Left += variant.Shift;
        if (control.Name == test_control::TextBoxes[1] ||
            control.Name == test_control::TextBoxes[2])
            control.Width = variant.LeftBoxWidth;
        if (control.Name == test_control::TextBoxes[3] ||
            control.Name == test_control::TextBoxes[4])
            control.Width = variant.RightBoxWidth;
        if (variant.LaterTabOrder) {
            const auto place = std::find(LaterTabOrder.begin(), LaterTabOrder.end(), control.Name);
            control.TabIndex = static_cast<int>(place - LaterTabOrder.begin());
        }
    }
    return controls;
}

forms::FormDescription TestWindowDescription(
    const TestDefinition& definition,
    const std::array<forms::ControlDescription, TestWindowControlCount>& controls) {
    const WindowVariant& variant = VariantOf(definition.Number);
    return {.Name = TestWindowNames[static_cast<std::size_t>(definition.Number - 1)],
            .Caption = definition.WindowCaption,
            .Left = variant.Left,
            .Top = variant.Top,
            .Width = variant.Width,
            .Height = variant.Height,
            .BackColor = Teal,
            .Font = nullptr,
            .Controls = controls};
}

}  // namespace quiz::ui
