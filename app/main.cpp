// The quiz: the main menu first, the test windows on demand, until "выход".
#include "core/catalogue.h"
#include "ui/application.h"
#include "ui/quiz_program.h"

// argc and argv are taken, though unused, because on Windows Qt's entry point calls
// main renamed as qMain(int, char**).
int main(int, char*[]) {
    auto application = quiz::ui::StartQt("morvalis-quiz");
    const quiz::forms::DoubleClickLimits doubleClick = quiz::ui::PrepareApplication(*application);

    quiz::ui::QuizProgram program(quiz::TestCatalogue(), doubleClick);
    program.Start();
    return application->exec();
}
