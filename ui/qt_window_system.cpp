#include "ui/qt_window_system.h"

#include <QCoreApplication>

#include "ui/test_window_form.h"

namespace quiz::ui {

QtWindowSystem::QtWindowSystem(const std::array<TestDefinition, TestCount>& catalogue,
                               Navigation& navigation, forms::DoubleClickLimits doubleClick)
    : catalogue_(catalogue), navigation_(navigation), strayInput_(doubleClick) {}

QtWindowSystem::~QtWindowSystem() = default;

void QtWindowSystem::ShowMenu() {
    if (!menu_) menu_ = std::make_unique<MenuForm>(catalogue_, navigation_, strayInput_);
    menu_->show();
}

void QtWindowSystem::HideMenu() {
    if (menu_) menu_->hide();
}

std::unique_ptr<TestWindow> QtWindowSystem::CreateTestWindow(const TestDefinition& definition) {
    return std::make_unique<TestWindowForm>(definition, navigation_, strayInput_);
}

void QtWindowSystem::EndApplication() {
    // The event loop returns before it delivers anything else; main then
    // destroys every window, shown or hidden.
    QCoreApplication::exit(0);
}

}  // namespace quiz::ui
