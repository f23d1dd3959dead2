#include "ui/menu_form.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>

#include "ui/forms/command_button.h"

namespace quiz::ui {

namespace {
#include "assets/menu_picture.xpm"
}  // namespace

MenuForm::MenuForm(const std::array<TestDefinition, TestCount>& catalogue, Navigation& navigation)
    : controls_(MenuControls(catalogue)), form_(MenuFormDescription(controls_)) {
    // The picture's first frame, stretched to the control in both directions.
    form_.Control<QLabel>(menu_control::Picture).setPixmap(QPixmap(menu_picture_xpm));
    for (std::size_t n = 0; n < TestCount; ++n)
        QObject::connect(
            &form_.Control<CommandButton>(menu_control::TestButtons[n]), &QAbstractButton::clicked,
            &form_,
            [&navigation, number = static_cast<int>(n) + 1] { navigation.OpenTest(number); });
    QObject::connect(&form_.Control<CommandButton>(menu_control::ExitButton),
                     &QAbstractButton::clicked, &form_,
                     [&navigation] { navigation.ExitApplication(); });
    form_.OnCloseRequest([&navigation] { navigation.ExitApplication(); });
}

}  // namespace quiz::ui
