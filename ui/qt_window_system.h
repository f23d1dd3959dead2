// The window layer on Qt: the menu, the test windows and the end of the program.
#pragma once

#include <memory>

#include "core/navigation.h"
#include "forms/stray_input.h"
#include "ui/menu_form.h"

namespace quiz::ui {

class QtWindowSystem : public WindowSystem {
public:
    // The windows' handlers call the operations of navigation; their stray
    // input is judged by the desktop's double click.
    QtWindowSystem(const std::array<TestDefinition, TestCount>& catalogue, Navigation& navigation,
                   forms::DoubleClickLimits doubleClick);
    ~QtWindowSystem() override;

    void ShowMenu() override;
    void HideMenu() override;
    std::unique_ptr<TestWindow> CreateTestWindow(const TestDefinition& definition) override;
    void EndApplication() override;

    // The menu once it has been shown, otherwise nullptr.
    MenuForm* Menu() const { return menu_.get(); }

private:
    const std::array<TestDefinition, TestCount>& catalogue_;
    Navigation& navigation_;
    // One for all the windows: a click or key in one window and what follows
    // in the window it opened are judged together. It outlives every window.
    forms::StrayInput strayInput_;
    std::unique_ptr<MenuForm> menu_;
};

}  // namespace quiz::ui
