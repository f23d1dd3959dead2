// The fixed content of the quiz: ten tests of ten questions each, with the
// captions of their menu buttons and windows, and the order of the step
// buttons that walk through a test. Everything here is constant data.
#pragma once

#include <array>
#include <string_view>

namespace quiz {

inline constexpr int AnswerCount = 4;
inline constexpr int QuestionCount = 10;
inline constexpr int TestCount = 10;

// One multiple-choice question. Key names the answer (1 to 4) that scores.
struct Question {
    std::string_view Prompt;
    std::array<std::string_view, AnswerCount> Answers;
    int Key;
};

struct TestDefinition {
    int Number;
    std::string_view Topic, MenuCaption, WindowCaption;
    std::array<Question, QuestionCount> Questions;
};

// The ten tests, test 1 first. Defined by the question banks (library quiz_banks).
const std::array<TestDefinition, TestCount>& TestCatalogue();

// An answer slot that holds no answer, and what a reset writes into every box.
inline constexpr std::string_view BlankText = " ";

// A button of the step row: its position in the walk, its control name and caption.
struct Step {
    int Position;
    std::string_view ButtonName;
    std::string_view Caption;
};

// The eleven step buttons of a test window in the order they are pressed: the
// ten question buttons, then the result button. The numbers in the names follow
// the order the buttons were placed in, so the result button is Command5.
struct StepOrderTable {
    static constexpr int StepCount = QuestionCount + 1;  // the ten questions, then the result
    static constexpr int ResultPosition = StepCount;     // the last step
    std::array<Step, StepCount> Steps;

    // The button at a position from 1 to 11.
    constexpr const Step& At(int position) const {
        return Steps.at(static_cast<std::size_t>(position - 1));
    }
};

inline constexpr StepOrderTable StepOrder{{{
    {1, "Command1", "Вопрос 1"},
    {2, "Command2", "Вопрос 2"},
    {3, "Command3", "Вопрос 3"},
    {4, "Command4", "Вопрос 4"},
    {5, "Command6", "Вопрос 5"},
    {6, "Command7", "Вопрос 6"},
    {7, "Command8", "Вопрос 7"},
    {8, "Command9", "Вопрос 8"},
    {9, "Command10", "Вопрос 9"},
    {10, "Command11", "Вопрос 10"},
    {11, "Command5", "Результат"},
}}};

}  // namespace quiz
