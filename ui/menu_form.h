// The main menu bound to the navigation. It holds no state of its own.
#pragma once

#include <QButtonGroup>
#include <array>

#include "core/catalogue.h"
#include "core/navigation.h"
#include "forms/form.h"
#include "ui/menu_layout.h"

namespace quiz::ui {

class MenuForm : public forms::Form {
    Q_OBJECT

public:
    MenuForm(const std::array<TestDefinition, TestCount>& catalogue, Navigation& navigation,
             forms::StrayInput& strayInput);

private:
    // What the pupil does.
    void TestChosen(int number);
    void ExitPressed();

    Navigation& navigation_;
    QButtonGroup testButtons_;  // each by the number of the test it opens
};

}  // namespace quiz::ui
