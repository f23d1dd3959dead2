#include "core/run.h"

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

RunChanges TestRun::InitRun(const TestDefinition& definition) {
    definition_ = &definition;
    answered_ = 0;
    correct_ = 0;
    texts_.fill(std::string_view{});
    chosen_ = 0;
    visibleStep_ = 1;
    // The boxes of a new window are empty and no option is selected in it.
    return {.VisibleStepMoved = true};
}

RunChanges TestRun::ChooseOption(int n) {
    if (definition_ != nullptr && n >= 1 && n <= AnswerCount) chosen_ = n;
    return {};
}

RunChanges TestRun::PressStep(int k) {
    // Only the visible step button can be pressed; anything else leaves the run as it is.
    if (definition_ == nullptr || k < 1 || k > QuestionCount || k != visibleStep_) return {};
    PoseQuestion(k);
    visibleStep_ = k + 1;
    // The first step judges nothing and keeps a choice made before it.
    if (k == 1) return {.QuestionText = true, .AnswerTexts = true, .VisibleStepMoved = true};
    Judge(definition_->Questions[static_cast<std::size_t>(k - 2)]);
    chosen_ = 0;
    return {
        .QuestionText = true, .AnswerTexts = true, .ChoiceCleared = true, .VisibleStepMoved = true};
}

RunChanges TestRun::PressResult() {
    if (definition_ == nullptr || visibleStep_ != StepOrderTable::ResultPosition) return {};
    // Question 10 is judged once: a second press would count an eleventh answer.
    // A further press shows the result again, over anything typed into its box.
    if (!Finished()) {
        Judge(definition_->Questions[QuestionCount - 1]);
        FormResultMessage(result_, answered_, correct_);  // later runs reuse its storage
        texts_[0] = result_;
    }
    return {.QuestionText = true};
}

RunChanges TestRun::ResetRun() {
    if (definition_ == nullptr) return {};
    answered_ = 0;
    correct_ = 0;
    texts_.fill(BlankText);
    chosen_ = 0;
    visibleStep_ = 1;
    return {
        .QuestionText = true, .AnswerTexts = true, .ChoiceCleared = true, .VisibleStepMoved = true};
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
