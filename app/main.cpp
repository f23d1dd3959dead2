// The quiz: the main menu first, the test windows on demand, until "выход".
#include "core/catalogue.h"
#include "ui/application.h"
#include "ui/quiz_program.h"

int main() {
    auto application = quiz::ui::StartQt("morvalis-quiz");
    quiz::ui::PrepareApplication(*application);

    quiz::ui::QuizProgram program(quiz::TestCatalogue());
    program.Start();
    return application->exec();
}
