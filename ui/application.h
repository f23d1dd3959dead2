// Starting Qt for the quiz: the window system, the style, fonts and icon.
#pragma once

#include <QApplication>
#include <memory>

#include "forms/double_click_limits.h"

namespace quiz::ui {

// Connects to the window system. When none can be reached, says so in one
// line on stderr and ends the process with status 1, instead of aborting.
// Later, when the display goes away, says that in one line and ends with
// status 1. The program takes no command line, so Qt is given none.
std::unique_ptr<QApplication> StartQt(const char* programName);

// What every window of the quiz relies on: Qt's own texts in Russian, the
// style, the platform's default window font (in the face that stands in for
// the design's), the program's icon, the accessibility of its windows and the
// desktop's double-click time.
// Returns the double-click time and distance the windows go by.
forms::DoubleClickLimits PrepareApplication(QApplication& application);

// The double-click time and distance Qt goes by now.
forms::DoubleClickLimits QtDoubleClick();
// The desktop's double-click time and distance where it gives them (not
// below zero), Qt's own elsewhere.
forms::DoubleClickLimits DoubleClickInForce(forms::DoubleClickLimits desktop);

}  // namespace quiz::ui
