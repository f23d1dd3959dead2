// The quiz: the main menu first, the test windows on demand, until "выход".
#include "core/catalogue.h"
#include "core/navigation.h"
#include "ui/application.h"
#include "ui/qt_window_system.h"

int main() {
    auto application = quiz::ui::StartQt("morvalis-quiz");
    quiz::ui::PrepareApplication(*application);

    quiz::ui::QtWindowSystem windows(quiz::TestCatalogue());
    quiz::Navigation navigation(windows, quiz::TestCatalogue());
    windows.Attach(navigation);
    navigation.StartApplication();
    return application->exec();
}
