#include "ui/menu_form.h"

#include <QLabel>
#include <QPixmap>

#include "forms/command_button.h"

namespace quiz::ui {

namespace {
#include "assets/menu_picture.xpm"
}  // namespace

MenuForm::MenuForm(const std::array<TestDefinition, TestCount>& catalogue, Navigation& navigation,
                   forms::StrayInput& strayInput)
    : forms::Form(MenuFormDescription(MenuControls(catalogue)), strayInput),
      navigation_(navigation) {
    // The picture's first frame, stretched to the control in both directions.
    Control<QLabel>(menu_control::Picture).setPixmap(QPixmap(menu_picture_xpm));

    testButtons_.setExclusive(false);
    for (std::size_t n = 0; n < TestCount; ++n)
        testButtons_.addButton(&Control<forms::CommandButton>(menu_control::TestButtons[n]),
                               static_cast<int>(n) + 1);
    connect(&testButtons_, &QButtonGroup::idClicked, this, &MenuForm::TestChosen);
    connect(&Control<forms::CommandButton>(menu_control::ExitButton), &QAbstractButton::clicked,
            this, &MenuForm::ExitPressed);
    connect(this, &forms::Form::CloseRequested, this, &MenuForm::ExitPressed);
}

void MenuForm::TestChosen(int number) {
    navigation_.OpenTest(number);
}

void MenuForm::ExitPressed() {
    navigation_.ExitApplication();
}

}  // namespace quiz::ui
