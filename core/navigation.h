// Which window is on the screen: the main menu or one of the ten test windows.
// Navigation decides; the window layer below it only shows, hides and ends.
#pragma once

#include <array>
#include <memory>

#include "core/catalogue.h"

namespace quiz {

// One test window as navigation sees it. The window owns its TestRun.
class TestWindow {
public:
    virtual ~TestWindow() = default;
    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;
    // ResetRun of the window's run, and the window shows the reset.
    virtual void ResetRun() = 0;
};

// What navigation needs of the windowing platform.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual void ShowMenu() = 0;
    virtual void HideMenu() = 0;
    // Builds the window of a test from its description; its Load runs InitRun
    // before this returns, and the window stays hidden until its first Show.
    virtual std::unique_ptr<TestWindow> CreateTestWindow(const TestDefinition& definition) = 0;
    // Ends the application at once, with every window.
    virtual void EndApplication() = 0;
};

class Navigation {
public:
    // What is on the screen: the menu, test window n (1 to 10), or nothing any more.
    static constexpr int MenuShown = 0;
    static constexpr int Ended = -1;

    Navigation(WindowSystem& windows, const std::array<TestDefinition, TestCount>& catalogue);

    // Process start: show the menu. No test window exists yet.
    void StartApplication();
    // Test button n on the menu: hide the menu, show test window n (built on first use).
    void OpenTest(int n);
    // "В главное меню" on test window n: reset its run, hide it, show the menu.
    void ReturnToMenu(int n);
    // "выход" on the menu: end at once.
    void ExitApplication();

    int Showing() const { return showing_; }
    // Test window n if it has been built, otherwise nullptr.
    TestWindow* TestWindowOf(int n) const;

private:
    static bool IsTestNumber(int n) { return n >= 1 && n <= TestCount; }

    WindowSystem& windows_;
    const std::array<TestDefinition, TestCount>& catalogue_;
    std::array<std::unique_ptr<TestWindow>, TestCount> testWindows_;
    int showing_ = MenuShown;
    bool started_ = false;
};

}  // namespace quiz
