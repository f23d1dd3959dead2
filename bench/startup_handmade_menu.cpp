// Floor of the start-up figures: the main menu written by hand in plain Qt,
// without our forms layer: the same widgets, geometry, colours and picture,
// in pixels (the design's twips divided by 15) and RGB, and the fonts the
// program draws in (ResolvedFont).
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "core/catalogue.h"
#include "forms/fonts.h"
#include "forms/text.h"
#include "ui/application.h"
#include "ui/design_look.h"

namespace {

#include "assets/menu_picture.xpm"

QPushButton* Button(QWidget* parent, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, QColor(128, 255, 255));
    button->setPalette(palette);
    return button;
}

}  // namespace

int main() {
    auto application = quiz::ui::StartQt("startup-handmade-menu");
    quiz::ui::PrepareApplication(*application);

    QWidget menu;
    menu.setWindowTitle(QString::fromUtf8("Морвалис"));
    QPalette palette = menu.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 128));
    menu.setPalette(palette);
    menu.setAutoFillBackground(true);
    menu.setFont(quiz::forms::ResolvedFont(quiz::ui::ButtonFont));  // which the test buttons use
    menu.setGeometry(262, 195, 539, 378);
    menu.setFixedSize(539, 378);

    auto* heading = new QLabel(QString::fromUtf8("Выберите один из тестов"), &menu);
    heading->setGeometry(160, 8, 259, 24);
    heading->setFont(quiz::forms::ResolvedFont(quiz::ui::HeadingFont));
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    heading->setWordWrap(true);
    QPalette headingPalette = heading->palette();
    headingPalette.setColor(QPalette::WindowText, QColor(192, 255, 255));
    heading->setPalette(headingPalette);

    auto* picture = new QLabel(&menu);
    picture->setGeometry(0, 56, 111, 181);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap(menu_picture_xpm));

    struct Row {
        int top, height;
    };
    constexpr std::array<Row, quiz::TestCount> rows{{{32, 25},
                                                     {64, 33},
                                                     {104, 33},
                                                     {144, 25},
                                                     {176, 25},
                                                     {208, 25},
                                                     {240, 25},
                                                     {272, 25},
                                                     {304, 25},
                                                     {336, 25}}};
    QWidget* previous = nullptr;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const std::string_view caption = quiz::TestCatalogue()[n].MenuCaption;
        QPushButton* button =
            Button(&menu, quiz::forms::ToQString(caption), {104, rows[n].top, 425, rows[n].height});
        if (previous)
            QWidget::setTabOrder(previous, button);
        else
            button->setFocus(Qt::OtherFocusReason);  // the first in the tab order
        previous = button;
    }
    QPushButton* exit = Button(&menu, QString::fromUtf8("выход"), {16, 352, 65, 17});
    exit->setFont(quiz::forms::ResolvedFont(quiz::ui::ExitFont));
    QWidget::setTabOrder(previous, exit);
    QObject::connect(exit, &QPushButton::clicked, application.get(), &QApplication::quit);

    menu.show();
    return application->exec();
}
