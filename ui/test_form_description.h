// The description of a test window: one design for all ten, and the table of
// how each window differs from the first (caption, place and size, a few
// widths and offsets, and the tab order).
#pragma once

#include <array>

#include "core/catalogue.h"
#include "ui/forms/form_description.h"

namespace quiz::ui {

inline constexpr int TestControlCount = 23;

std::array<ControlDescription, TestControlCount> TestControls(int testNumber);
FormDescription TestFormDescription(
    const TestDefinition& definition,
    const std::array<ControlDescription, TestControlCount>& controls);

}  // namespace quiz::ui
