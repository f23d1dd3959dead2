// The menu's description: one button for each test, a button that ends the
// program, a heading and a picture.
#pragma once

#include <array>
#include <string_view>

#include "core/catalogue.h"
#include "forms/form_description.h"

namespace quiz::ui {

// The names of the menu's controls.
namespace menu_control {
// Test button n opens test n.
inline constexpr std::array<std::string_view, TestCount> TestButtons{
    "Command1", "Command2", "Command3", "Command4", "Command5",
    "Command6", "Command7", "Command8", "Command9", "Command10"};
inline constexpr std::string_view ExitButton = "Command11";
inline constexpr std::string_view Heading = "Label1";
inline constexpr std::string_view Picture = "Image1";
}  // namespace menu_control

inline constexpr int MenuControlCount = 13;

// The test buttons carry the tests' menu captions.
std::array<forms::ControlDescription, MenuControlCount> MenuControls(
    const std::array<TestDefinition, TestCount>& catalogue);
forms::FormDescription MenuFormDescription(
    const std::array<forms::ControlDescription, MenuControlCount>& controls);

}  // namespace quiz::ui
