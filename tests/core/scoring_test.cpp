// Complete runs of every test: all keys, no choice at all, and one option throughout.
#include <gtest/gtest.h>

#include <string>

#include "core/catalogue.h"
#include "core/run.h"

namespace quiz {
namespace {

// How an imagined pupil answers question k (1 to 10): the option to choose, or 0.
using Pupil = int (*)(const Question& question, int option);

// Walks the whole test, checking each question's texts on the way; returns the result line.
std::string CompleteRun(const TestDefinition& test, Pupil pupil, int option) {
    TestRun run;
    run.InitRun(test);
    for (int k = 1; k <= QuestionCount; ++k) {
        run.PressStep(k);
        const Question& question = test.Questions[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(run.Texts()[0], question.Prompt) << "question " << k;
        for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(run.Texts()[n + 1], question.Answers[n]);
        EXPECT_EQ(run.ChosenOption(), 0) << "question " << k << " appears with a choice";
        if (const int choice = pupil(question, option); choice != 0) run.ChooseOption(choice);
    }
    run.PressResult();
    EXPECT_EQ(run.Answered(), QuestionCount);
    return std::string(run.Texts()[0]);
}

std::string Expected(int correct) {
    return "Из10 вопросов правильно отвечено на " + std::to_string(correct);
}

struct ScoreRow {
    int Test;
    std::array<int, 4> WithSameOption;  // the score when option 1, 2, 3 or 4 is chosen throughout
};

class CompleteRuns : public testing::TestWithParam<ScoreRow> {};

TEST_P(CompleteRuns, EndWithTheExpectedResult) {
    const TestDefinition& test = TestCatalogue()[static_cast<std::size_t>(GetParam().Test - 1)];
    const auto keyed = [](const Question& q, int) { return q.Key; };
    const auto none = [](const Question&, int) { return 0; };
    const auto same = [](const Question&, int o) { return o; };
    EXPECT_EQ(CompleteRun(test, keyed, 0), Expected(10));
    EXPECT_EQ(CompleteRun(test, none, 0), Expected(0));
    for (int option = 1; option <= 4; ++option) {
        EXPECT_EQ(CompleteRun(test, same, option),
                  Expected(GetParam().WithSameOption[static_cast<std::size_t>(option - 1)]))
            << "always option " << option;
    }
}

INSTANTIATE_TEST_SUITE_P(AllTests, CompleteRuns,
                         testing::Values(ScoreRow{1, {1, 6, 1, 2}}, ScoreRow{2, {3, 1, 3, 3}},
                                         ScoreRow{3, {1, 5, 3, 1}}, ScoreRow{4, {3, 4, 1, 2}},
                                         ScoreRow{5, {3, 4, 2, 1}}, ScoreRow{6, {2, 2, 2, 4}},
                                         ScoreRow{7, {3, 2, 3, 2}}, ScoreRow{8, {6, 1, 1, 2}},
                                         ScoreRow{9, {6, 3, 0, 1}}, ScoreRow{10, {3, 1, 4, 2}}),
                         [](const auto& row) { return "Test" + std::to_string(row.param.Test); });

}  // namespace
}  // namespace quiz
