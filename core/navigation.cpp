/*
 * Moves the program between the menu and its test windows, with showing_ deciding which requests
 * count. StartApplication comes first, since opening and exiting do nothing before it. Test
 * windows are built on first opening and kept, so a later opening shows the same one, already
 * reset by ReturnToMenu.
 */
#include "core/navigation.h"

namespace quiz {

Navigation::Navigation(WindowSystem& windows,
                       const std::array<TestDefinition, TestCount>& catalogue)
    : windows_(windows), catalogue_(catalogue) {}

void Navigation::StartApplication() {
    if (started_) return;
    started_ = true;
    showing_ = MenuShown;
    windows_.ShowMenu();
}

// Each operation acts only from the window it belongs to, so exactly one window
// stays visible whatever order the events arrive in.
void Navigation::OpenTest(int n) {
    if (!started_ || showing_ != MenuShown || !IsTestNumber(n)) return;
    auto& window = testWindows_[static_cast<std::size_t>(n - 1)];
    windows_.HideMenu();
    if (!window) window = windows_.CreateTestWindow(catalogue_[static_cast<std::size_t>(n - 1)]);
    showing_ = n;
    window->ShowWindow();
}

void Navigation::ReturnToMenu(int n) {
    if (!IsTestNumber(n) || showing_ != n) return;
    // showing_ equals n only after OpenTest has filled this slot, so the pointer is not null here.
    TestWindow& window = *testWindows_[static_cast<std::size_t>(n - 1)];
    window.ResetRun();
    window.HideWindow();
    showing_ = MenuShown;
    windows_.ShowMenu();
}

void Navigation::ExitApplication() {
    if (!started_ || showing_ != MenuShown) return;
    showing_ = Ended;
    windows_.EndApplication();
}

TestWindow* Navigation::TestWindowOf(int n) const {
    return IsTestNumber(n) ? testWindows_[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

}  // namespace quiz
