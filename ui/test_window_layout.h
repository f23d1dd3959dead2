// The description of a test window: one design for all ten, and the table of
// how each window differs from the first (caption, place and size, a few
// widths and offsets, and the tab order).
#pragma once

#include <array>
#include <string_view>

#include "core/catalogue.h"
#include "core/run.h"
#include "forms/form_description.h"

namespace quiz::ui {

// The names of a test window's controls. The step buttons and the result
// button are named by StepOrder, in the order they are pressed.
namespace test_control {
// Box n shows text n of the run: the question, then answers 1 to 4.
inline constexpr std::array<std::string_view, TestRun::TextCount> TextBoxes{
    "Text1", "Text2", "Text3", "Text4", "Text5"};
inline constexpr std::string_view QuestionBox = TextBoxes[0];
inline constexpr std::array<std::string_view, AnswerCount> OptionButtons{"Option1", "Option2",
                                                                         "Option3", "Option4"};
inline constexpr std::string_view Instruction = "Label1";
inline constexpr std::string_view AnswerFrame = "Frame1";
inline constexpr std::string_view BackToMenuButton = "Command12";
}  // namespace test_control

// What a screen reader says of an option button while the answer box beside it
// holds no answer: the box's name ("Ответ 3"), then this. The comma is a pause
// that Orca does not read out at its usual punctuation level.
inline constexpr std::string_view EmptySlotMark = ", пусто";

inline constexpr int TestWindowControlCount = 23;

std::array<forms::ControlDescription, TestWindowControlCount> TestWindowControls(int testNumber);
forms::FormDescription TestWindowDescription(
    const TestDefinition& definition,
    const std::array<forms::ControlDescription, TestWindowControlCount>& controls);

}  // namespace quiz::ui
