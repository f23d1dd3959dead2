// How much longer a run of random pupils should be: QUIZ_RANDOM_SCALE, a whole
// multiplier of the sequence counts (1 when unset).
#pragma once

#include <cstdlib>

namespace quiz::testing_support {

// The multiplier, or 0 for a value that is not a whole number from 1 to 1000000.
inline int RandomScale() {
    const char* text = std::getenv("QUIZ_RANDOM_SCALE");
    if (text == nullptr || *text == '\0') return 1;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= 1 && value <= 1'000'000 ? static_cast<int>(value) : 0;
}

}  // namespace quiz::testing_support
