// The main menu bound to the navigation. It holds no state of its own.
#pragma once

#include <array>

#include "core/catalogue.h"
#include "core/navigation.h"
#include "ui/forms/form.h"
#include "ui/menu_layout.h"

namespace quiz::ui {

class MenuForm {
public:
    MenuForm(const std::array<TestDefinition, TestCount>& catalogue, Navigation& navigation);

    Form& Window() { return form_; }

private:
    std::array<ControlDescription, MenuControlCount> controls_;
    Form form_;
};

}  // namespace quiz::ui
