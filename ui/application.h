// Starting Qt for the quiz: the window system, the style, fonts and icon.
#pragma once

#include <QApplication>
#include <memory>

namespace quiz::ui {

// Connects to the window system. When none can be reached, says so in one
// line on stderr and ends the process with status 1, instead of aborting.
// Later, when the display goes away, says that in one line and ends with
// status 1. The program takes no command line, so Qt is given none.
std::unique_ptr<QApplication> StartQt(const char* programName);

// What every window of the quiz relies on: the style, the platform's default
// window font (in the face that stands in for the design's) and the program's icon.
void PrepareApplication(QApplication& application);

}  // namespace quiz::ui
