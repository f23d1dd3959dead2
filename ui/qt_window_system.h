// The window layer on Qt: the menu, the test windows and the end of the program.
#pragma once

#include <memory>

#include "core/navigation.h"
#include "ui/menu_form.h"

namespace quiz::ui {

class QtWindowSystem : public WindowSystem {
public:
    // The windows' handlers call the operations of navigation.
    QtWindowSystem(const std::array<TestDefinition, TestCount>& catalogue, Navigation& navigation);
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
    std::unique_ptr<MenuForm> menu_;
};

}  // namespace quiz::ui
