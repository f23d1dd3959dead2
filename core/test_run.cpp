#include "core/test_run.h"

#include <charconv>
#include <limits>

namespace quiz {

namespace {

void AppendNumber(std::string& out, int number) {
    std::array<char, std::numeric_limits<int>::digits10 + 2> digits{};  // sign and digits
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    out.append(digits.data(), written.ptr);
}

// Writes the result line into out, reusing its storage.
void FormResultMessage(std::string& out, int answered, int correct) {
    out.assign("Из");
    AppendNumber(out, answered);
    out.append(" вопросов правильно отвечено на ");
    AppendNumber(out, correct);
}

}  // namespace

std::string ResultMessage(int answered, int correct) {
    std::string message;
    FormResultMessage(message, answered, correct);
    return message;
}

void TestRun::InitRun(const TestDefinition& definition) {
    definition_ = &definition;
    answered_ = 0;
    correct_ = 0;
    texts_.fill(std::string_view{});
    chosen_ = 0;
    visibleStep_ = 1;
}

void TestRun::ChooseOption(int n) {
    if (definition_ == nullptr || n < 1 || n > AnswerCount) return;
    chosen_ = n;
}

void TestRun::PressStep(int k) {
    // Only the visible step button can be pressed; anything else leaves the run as it is.
    if (definition_ == nullptr || k < 1 || k > QuestionCount || k != visibleStep_) return;
    PoseQuestion(k);
    if (k >= 2) {
        Judge(definition_->Questions[static_cast<std::size_t>(k - 2)]);
        chosen_ = 0;
    }
    visibleStep_ = k + 1;
}

void TestRun::PressResult() {
    // Only once, after question 10: a second press would count an eleventh answer.
    if (definition_ == nullptr || visibleStep_ != StepOrderTable::ResultPosition || Finished())
        return;
    Judge(definition_->Questions[QuestionCount - 1]);
    FormResultMessage(result_, answered_, correct_);  // a run's later results reuse its storage
    texts_[0] = result_;
}

void TestRun::ResetRun() {
    if (definition_ == nullptr) return;
    answered_ = 0;
    correct_ = 0;
    texts_.fill(BlankText);
    chosen_ = 0;
    visibleStep_ = 1;
}

void TestRun::PoseQuestion(int k) {
    const Question& question = definition_->Questions[static_cast<std::size_t>(k - 1)];
    texts_[0] = question.Prompt;
    for (std::size_t n = 0; n < question.Answers.size(); ++n) texts_[n + 1] = question.Answers[n];
}

void TestRun::Judge(const Question& question) {
    ++answered_;
    if (chosen_ == question.Key) ++correct_;
}

}  // namespace quiz
