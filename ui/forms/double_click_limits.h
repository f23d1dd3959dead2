// How soon and how near a second click must come to make a double click with
// the first: the desktop's settings, which the stray input filter goes by.
#pragma once

namespace quiz::forms {

// Two clicks are one double click when the second comes within Interval
// milliseconds of the first and within Distance pixels of it along each axis.
struct DoubleClickLimits {
    int Interval;
    int Distance;
};

}  // namespace quiz::forms
