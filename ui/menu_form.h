// The main menu: one button for each test, a button that ends the program,
// a heading and a picture. It holds no state of its own.
#pragma once

#include <array>

#include "core/catalogue.h"
#include "core/navigation.h"
#include "ui/forms/form.h"

namespace quiz::ui {

inline constexpr int MenuControlCount = 13;

// The menu's description; the test buttons carry the tests' menu captions.
std::array<ControlDescription, MenuControlCount> MenuControls(
    const std::array<TestDefinition, TestCount>& catalogue);
FormDescription MenuFormDescription(
    const std::array<ControlDescription, MenuControlCount>& controls);

class MenuForm {
public:
    MenuForm(const std::array<TestDefinition, TestCount>& catalogue, Navigation& navigation);

    Form& Window() { return form_; }

private:
    std::array<ControlDescription, MenuControlCount> controls_;
    Form form_;
};

}  // namespace quiz::ui
