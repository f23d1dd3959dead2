// What each operation of a run writes, what clears the choice and what does not.
#include "core/run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "core/catalogue.h"

namespace quiz {
namespace {

// Plays short scripts of clicks on a TestRun and compares the outcome with tables. One table gives
// the state a script ends in, the other the RunChanges that a single operation returns after a
// preparing script. Both tables run on the first test of the catalogue and their counts depend on
// its answer keys, so changing those keys means working the rows out again. Separate tests cover a
// run not yet bound to a test, two other catalogue tests and the wording of the result message.
const TestDefinition& Test1() {
    return TestCatalogue()[0];
}

// Plays a script on a run: "c2" chooses option 2, "s3" presses step 3, "r" the
// result button, "x" resets, "to5" presses steps 1 to 5 without choosing.
void Play(TestRun& run, const std::string& script) {
    // Words are split at white space, so an empty script plays nothing and leaves the run as it
    // was.
    std::istringstream words(script);
    for (std::string word; words >> word;) {
        if (word == "r") {
            run.PressResult();
        } else if (word == "x") {
            run.ResetRun();
        } else if (word.starts_with("to")) {
            // Starts at 1 because a step is accepted only directly after the one before it. "to5"
            // gives the number 5 and presses 1, 2, 3, 4, 5, which judges four unanswered questions
            // and leaves question 5 on display.
            for (int k = 1; k <= std::stoi(word.substr(2)); ++k) run.PressStep(k);
        } else if (word[0] == 'c') {
            // The number may carry a sign, so "c-1" reaches the run as option -1.
            run.ChooseOption(std::stoi(word.substr(1)));
        } else if (word[0] == 's') {
            run.PressStep(std::stoi(word.substr(1)));
        } else {
            // FAIL needs a function returning void and leaves only Play; the calling test goes on
            // with the run as it stands.
            FAIL() << "bad script word " << word;
        }
    }
}

// What the five boxes hold.
enum class Boxes { Empty, Blank, Question, Result };

// One script played from a freshly bound run, with the state expected at its end. Name becomes
// part of the test's name, so it must be unique within the table and hold only characters valid
// there.
struct StateRow {
    const char* Name;
    const char* Script;
    int Answered, Correct, Chosen, VisibleStep;
    Boxes Shown;
    int Question;  // the question whose texts are shown (answers only, for Result)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StateRow. It makes a failure show the script instead of raw bytes.
void PrintTo(const StateRow& row, std::ostream* os) {
    *os << row.Script;
}

class RunStates : public testing::TestWithParam<StateRow> {};

// A step judges the question before it. In "s1 s2 c2 s3", step 2 counts question 1 without a
// choice, giving 1 answered and 0 correct. Step 3 then compares choice 2 with question 2's key,
// also 2, giving 2 answered and 1 correct, clears the choice and makes step 4 visible.
TEST_P(RunStates, ScriptEndsInTheTabledState) {
    const StateRow& row = GetParam();
    TestRun run;
    run.InitRun(Test1());
    Play(run, row.Script);

    EXPECT_EQ(run.Answered(), row.Answered);
    EXPECT_EQ(run.Correct(), row.Correct);
    EXPECT_EQ(run.ChosenOption(), row.Chosen);
    EXPECT_EQ(run.VisibleStep(), row.VisibleStep);
    const auto& texts = run.Texts();
    switch (row.Shown) {
        case Boxes::Empty:
        case Boxes::Blank:
            for (std::string_view text : texts)
                EXPECT_EQ(text, row.Shown == Boxes::Empty ? "" : BlankText);
            break;
        case Boxes::Question:
        case Boxes::Result: {
            // Question numbers start at 1 and the array at 0. Rows for Empty or Blank carry 0 here
            // and must not reach this line, where the index would wrap to a huge value.
            const Question& q = Test1().Questions[static_cast<std::size_t>(row.Question - 1)];
            EXPECT_EQ(texts[0], row.Shown == Boxes::Question
                                    ? std::string(q.Prompt)
                                    : ResultMessage(row.Answered, row.Correct));
            // Box 0 is the question box, so answer n sits in box n + 1. The result replaces box 0
            // alone, which is why a Result row still expects the answers of question 10.
            for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(texts[n + 1], q.Answers[n]);
            break;
        }
    }
}

// Test 1's keys: 2, 2, 4, 2, 3, 2, 1, 2, 2, 4.
INSTANTIATE_TEST_SUITE_P(
    Test1, RunStates,
    testing::Values(
        StateRow{"Ready", "", 0, 0, 0, 1, Boxes::Empty, 0},
        StateRow{"ChoiceInReady", "c3", 0, 0, 3, 1, Boxes::Empty, 0},
        StateRow{"StepOneKeepsTheChoice", "c2 s1", 0, 0, 2, 2, Boxes::Question, 1},
        StateRow{"ChoiceFromReadyJudgedAtStepTwo", "c2 s1 s2", 1, 1, 0, 3, Boxes::Question, 2},
        StateRow{"NoChoiceCountsButDoesNotScore", "s1 s2", 1, 0, 0, 3, Boxes::Question, 2},
        StateRow{"WrongChoice", "s1 c1 s2", 1, 0, 0, 3, Boxes::Question, 2},
        StateRow{"LastChoiceCounts", "s1 c1 c4 c2 s2", 1, 1, 0, 3, Boxes::Question, 2},
        StateRow{"StepClearsTheChoice", "s1 s2 c2 s3", 2, 1, 0, 4, Boxes::Question, 3},
        StateRow{"StepFiveShowsCommand6", "to5", 4, 0, 0, 6, Boxes::Question, 5},
        StateRow{"StepTenShowsTheResultButton", "to10", 9, 0, 0, 11, Boxes::Question, 10},
        StateRow{"ResultKeepsAnswersAndChoice", "to10 c4 r", 10, 1, 4, 11, Boxes::Result, 10},
        StateRow{"ResultWithoutChoice", "to10 r", 10, 0, 0, 11, Boxes::Result, 10},
        StateRow{"SecondResultPressChangesNothing", "to10 c4 r r c4 r", 10, 1, 4, 11, Boxes::Result,
                 10},
        StateRow{"ChoiceAfterResultIsNotJudged", "to10 r c4 r", 10, 0, 4, 11, Boxes::Result, 10},
        StateRow{"ResetFromReady", "x", 0, 0, 0, 1, Boxes::Blank, 0},
        StateRow{"ResetFromAskingFiveWithChoice", "to5 c2 x", 0, 0, 0, 1, Boxes::Blank, 0},
        StateRow{"ResetFromFinished", "to10 c4 r x", 0, 0, 0, 1, Boxes::Blank, 0},
        StateRow{"StartsAgainAfterReset", "s1 s2 x c2 s1", 0, 0, 2, 2, Boxes::Question, 1},
        StateRow{"HiddenStepIgnored", "s2 s11 s0", 0, 0, 0, 1, Boxes::Empty, 0},
        StateRow{"RepeatedStepIgnored", "s1 c2 s1 s3", 0, 0, 2, 2, Boxes::Question, 1},
        StateRow{"ResultBeforeQuestionTenIgnored", "s1 c2 r", 0, 0, 2, 2, Boxes::Question, 1},
        StateRow{"OptionOutOfRangeIgnored", "c2 c0 c5 c-1", 0, 0, 2, 1, Boxes::Empty, 0}),
    [](const auto& row) { return std::string(row.param.Name); });

// What the window must write after an operation: Q the question box, A the
// four answer boxes, C the option buttons cleared, V the step buttons' visibility.
RunChanges Changes(std::string_view letters) {
    // The order of the letters does not matter, an empty string means no change, and an unknown
    // letter is silently ignored.
    return {.QuestionText = letters.find('Q') != std::string_view::npos,
            .AnswerTexts = letters.find('A') != std::string_view::npos,
            .ChoiceCleared = letters.find('C') != std::string_view::npos,
            .VisibleStepMoved = letters.find('V') != std::string_view::npos};
}

struct ChangeRow {
    const char* Name;
    const char* Before;     // a script played first
    const char* Operation;  // one script word, or "init" for InitRun itself
    const char* Changed;
};

void PrintTo(const ChangeRow& row, std::ostream* os) {
    *os << row.Before << " then " << row.Operation;
}

class RunChangesOf : public testing::TestWithParam<ChangeRow> {};

TEST_P(RunChangesOf, OperationSaysWhatItChanged) {
    const ChangeRow& row = GetParam();
    TestRun run;
    // Keeps InitRun's own result for the "init" row, which matches none of the branches below.
    RunChanges changed = run.InitRun(Test1());
    // What these operations report is dropped; only the final one is compared.
    Play(run, row.Before);
    const std::string word = row.Operation;
    // Repeats the words of Play because Play returns nothing. "to" words have no branch here, so
    // they belong in Before; as an Operation they would leave InitRun's result to be compared.
    if (word == "r")
        changed = run.PressResult();
    else if (word == "x")
        changed = run.ResetRun();
    else if (word[0] == 'c')
        changed = run.ChooseOption(std::stoi(word.substr(1)));
    else if (word[0] == 's')
        changed = run.PressStep(std::stoi(word.substr(1)));
    EXPECT_EQ(changed, Changes(row.Changed));
}

// The rows tell a write from a difference: a reset in Ready still reports all four parts, and a
// second result press reports the question box again. Step 1 lacks C because it keeps a choice
// made in Ready, while later steps clear it.
INSTANTIATE_TEST_SUITE_P(
    Test1, RunChangesOf,
    testing::Values(ChangeRow{"InitRun", "", "init", "V"},
                    ChangeRow{"StepOneKeepsTheChoice", "c2", "s1", "QAV"},
                    ChangeRow{"StepTwoClearsTheChoice", "s1", "s2", "QACV"},
                    ChangeRow{"StepTen", "to9", "s10", "QACV"},
                    ChangeRow{"ResultWritesTheQuestionBoxOnly", "to10 c4", "r", "Q"},
                    ChangeRow{"SecondResultShowsTheResultAgain", "to10 r", "r", "Q"},
                    ChangeRow{"ChoiceIsShownByTheOptionItself", "s1", "c3", ""},
                    ChangeRow{"ResetFromAskingFive", "to5 c2", "x", "QACV"},
                    ChangeRow{"ResetInReady", "", "x", "QACV"},
                    ChangeRow{"HiddenStepChangesNothing", "s1", "s3", ""},
                    ChangeRow{"ResultBeforeQuestionTen", "s1", "r", ""},
                    ChangeRow{"OptionOutOfRange", "", "c5", ""}),
    [](const auto& row) { return std::string(row.param.Name); });

// Covers the return values of an unbound run; the next test covers its state.
TEST(TestRun, NothingChangesBeforeInitRun) {
    TestRun run;
    EXPECT_EQ(run.PressStep(1), RunChanges{});
    EXPECT_EQ(run.PressResult(), RunChanges{});
    EXPECT_EQ(run.ResetRun(), RunChanges{});
    EXPECT_EQ(run.ChooseOption(1), RunChanges{});
}

// The boxes stay empty even after "x", whereas a reset of a bound run fills them with BlankText.
TEST(TestRun, OperationsBeforeInitRunLeaveItUntouched) {
    TestRun run;
    Play(run, "c2 s1 r x");
    EXPECT_EQ(run.Answered(), 0);
    EXPECT_EQ(run.ChosenOption(), 0);
    EXPECT_EQ(run.VisibleStep(), 1);
    for (std::string_view text : run.Texts()) EXPECT_EQ(text, "");
}

TEST(TestRun, RoadOfOneEventOnTest2) {
    // Question 2 of test 2 on display, Option4 selected (its key), then "Вопрос 3".
    TestRun run;
    run.InitRun(TestCatalogue()[1]);
    // Question 1 gets no choice, so step 2 gives 1 answered and 0 correct. Option 4 matches the
    // key of question 2, so step 3 gives 2 answered and 1 correct.
    Play(run, "s1 s2 c4 s3");
    const Question& third = TestCatalogue()[1].Questions[2];
    EXPECT_EQ(run.Answered(), 2);
    EXPECT_EQ(run.Correct(), 1);
    EXPECT_EQ(run.ChosenOption(), 0);
    // After step 3 the visible position is 4, and the step order table turns it into the button's
    // name.
    EXPECT_EQ(StepOrder.At(run.VisibleStep()).ButtonName, "Command4");
    EXPECT_EQ(run.Texts()[0], third.Prompt);
    EXPECT_EQ(run.Texts()[4], third.Answers[3]);
}

TEST(TestRun, ChoosingABlankSlotNeverScores) {
    // Test 5, question 1 holds blank slots 3 and 4; its key is 1.
    for (int option : {3, 4}) {
        // A new run for each option, so that the counts below cover one judged question only.
        TestRun run;
        run.InitRun(TestCatalogue()[4]);
        run.PressStep(1);
        // Box 0 holds the question, so the option number is also the index of its answer box.
        EXPECT_EQ(run.Texts()[static_cast<std::size_t>(option)], BlankText);
        run.ChooseOption(option);
        // Choosing scores nothing by itself; this step compares the choice, 3 or 4, with the key
        // 1.
        run.PressStep(2);
        EXPECT_EQ(run.Answered(), 1);
        EXPECT_EQ(run.Correct(), 0) << "option " << option;
    }
}

struct MessageRow {
    int Answered, Correct;
    const char* Text;
};

class Message : public testing::TestWithParam<MessageRow> {};

TEST_P(Message, RunsThePiecesTogether) {
    EXPECT_EQ(ResultMessage(GetParam().Answered, GetParam().Correct), GetParam().Text);
}

// Expects the pieces joined exactly, with no space after "Из". The last row, a negative count
// beside 32767, shows that the numbers are printed as given, without a range check.
INSTANTIATE_TEST_SUITE_P(Counts, Message,
                         testing::Values(MessageRow{10, 7, "Из10 вопросов правильно отвечено на 7"},
                                         MessageRow{0, 0, "Из0 вопросов правильно отвечено на 0"},
                                         MessageRow{32767, -5,
                                                    "Из32767 вопросов правильно отвечено на -5"}));

}  // namespace
}  // namespace quiz
