// The quiz: the main menu first, the test windows on demand, until "выход".
#include "core/catalogue.h"
#include "ui/application.h"
#include "ui/quiz.h"

int main() {
    auto application = quiz::ui::StartQt("morvalis-quiz");
    quiz::ui::PrepareApplication(*application);

    quiz::ui::Quiz quiz(quiz::TestCatalogue());
    quiz.Start();
    return application->exec();
}
