// The tests' oracle for the step order: which position a step button has.
#pragma once

#include <string_view>

#include "core/catalogue.h"

namespace quiz::testing_support {

// The position of a step button from 1 to 11, or 0 for a name that is not one.
constexpr int StepPositionOf(std::string_view button) {
    for (const Step& step : StepOrder.Steps) {
        if (step.ButtonName == button) return step.Position;
    }
    return 0;
}

}  // namespace quiz::testing_support
