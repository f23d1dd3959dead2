// The state of one test in progress: which question is posed, which answer is
// chosen, and the two counters the result is formed from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/catalogue.h"

namespace quiz {

// "Из<answered> вопросов правильно отвечено на <correct>".
std::string ResultMessage(int answered, int correct);

// The fields of a run that an operation changed and the window has yet to
// show. The pupil's own choice of an option is not among them: the option
// button already shows it.
struct RunChanges {
    bool QuestionText = false;   // text 1
    bool AnswerTexts = false;    // texts 2 to 5
    bool ChoiceCleared = false;  // no option chosen any more
    bool VisibleStepMoved = false;

    friend bool operator==(const RunChanges&, const RunChanges&) = default;
};

class TestRun {
public:
    static constexpr int TextCount = 5;  // the question box, then the four answer boxes
    using TextArray = std::array<std::string_view, TextCount>;

    TestRun() = default;
    // Text 1 may view the run's own result line, so a run stays where it was made.
    TestRun(const TestRun&) = delete;
    TestRun& operator=(const TestRun&) = delete;

    // Each operation returns what it changed; an operation that does not apply
    // (a hidden step, an option out of range, anything before InitRun) changes nothing.

    // Binds the run to its test: nothing posed, empty boxes, only step 1 visible.
    RunChanges InitRun(const TestDefinition& definition);
    // The pupil selects option button n (1 to 4).
    RunChanges ChooseOption(int n);
    // The visible step button at position k (1 to 10) is pressed: pose question k,
    // and from k = 2 on judge question k - 1 and clear the choice.
    RunChanges PressStep(int k);
    // The result button is pressed after question 10: judge it and show the result.
    RunChanges PressResult();
    // Back to the start: counters 0, one space in every box, no choice, step 1 visible.
    RunChanges ResetRun();

    std::int16_t Answered() const { return answered_; }
    std::int16_t Correct() const { return correct_; }
    // Texts 1 to 5 in box order (index 0 is the question box); views of the
    // catalogue or of the result line, valid until the next operation.
    const TextArray& Texts() const { return texts_; }
    int ChosenOption() const { return chosen_; }
    int VisibleStep() const { return visibleStep_; }
    bool Finished() const {
        return visibleStep_ == StepOrderTable::ResultPosition && answered_ == QuestionCount;
    }

private:
    void PoseQuestion(int k);
    void Judge(const Question& question);

    const TestDefinition* definition_ = nullptr;
    std::int16_t answered_ = 0;
    std::int16_t correct_ = 0;
    TextArray texts_{};
    int chosen_ = 0;
    int visibleStep_ = 1;
    std::string result_;
};

}  // namespace quiz
