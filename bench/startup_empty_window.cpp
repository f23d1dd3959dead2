// Floor of the start-up figures: the program's Qt set-up and one empty window
// of the menu's size, and nothing else.
#include <QWidget>

#include "ui/application.h"

int main() {
    auto application = quiz::ui::StartQt("startup-empty-window");
    quiz::ui::PrepareApplication(*application);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8("Морвалис"));
    window.setGeometry(262, 195, 539, 378);
    window.setFixedSize(539, 378);
    window.show();
    return application->exec();
}
