// Random pupils: long seeded sequences of clicks, sensible and not, on a test run
// and on navigation, checked after every click against the rules of a run and
// against a small model of what a careful reading of those rules expects.
// QUIZ_RANDOM_SCALE=<n> runs n times as many sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/navigation.h"
#include "core/run.h"
#include "tests/core/fake_windows.h"
#include "tests/support/random_scale.h"

namespace quiz {
namespace {

constexpr int RunSequences = 2000;
constexpr int RunSequenceLength = 300;
constexpr int NavigationSequences = 300;
constexpr int NavigationSequenceLength = 1000;

// Arguments a careless caller might pass besides the sensible ones.
constexpr std::array OddNumbers{INT_MIN, -1, 0, 5, 11, 12, INT_MAX};

std::string ExpectedResultMessage(int answered, int correct) {
    return "Из" + std::to_string(answered) + " вопросов правильно отвечено на " +
           std::to_string(correct);
}

// What a run should show, kept as the state of the run (Ready, Asking k, Finished)
// plus the choice and the number of correct answers.
struct RunModel {
    const TestDefinition* Definition = nullptr;
    int Posed = 0;  // 0 in Ready, else the question on display
    bool Finished = false;
    bool WasReset = false;  // Ready after a reset shows blanks, after InitRun nothing
    int Chosen = 0;
    int Correct = 0;

    int Key(int question) const {
        return Definition->Questions[static_cast<std::size_t>(question - 1)].Key;
    }
    // In a walk along the step order the state alone fixes how many were judged.
    int Answered() const { return Finished ? QuestionCount : std::max(Posed - 1, 0); }

    void Init(const TestDefinition& definition) { *this = RunModel{&definition}; }
    void Choose(int n) {
        if (Definition != nullptr && n >= 1 && n <= AnswerCount) Chosen = n;
    }
    void Step(int k) {
        if (Definition == nullptr || k != Posed + 1 || k > QuestionCount) return;
        if (k >= 2) {
            Correct += Chosen == Key(k - 1) ? 1 : 0;
            Chosen = 0;
        }
        Posed = k;
    }
    void Result() {
        if (Definition == nullptr || Posed != QuestionCount || Finished) return;
        Correct += Chosen == Key(QuestionCount) ? 1 : 0;
        Finished = true;
    }
    void Reset() {
        if (Definition != nullptr) *this = RunModel{Definition, 0, false, true};
    }
};

// The rules every run keeps, whatever happened before: counters in range, one
// visible step, and boxes that are all empty, all blank or the posed question.
testing::AssertionResult KeepsTheRules(const TestRun& run, const TestDefinition& definition) {
    const int answered = run.Answered(), correct = run.Correct(), step = run.VisibleStep();
    if (!(0 <= correct && correct <= answered && answered <= QuestionCount))
        return testing::AssertionFailure()
               << "counters out of range: " << correct << " of " << answered;
    if (step < 1 || step > StepOrderTable::ResultPosition)
        return testing::AssertionFailure() << "visible step " << step;
    const TestRun::TextArray& texts = run.Texts();
    if (step == 1) {
        const bool allSame = std::all_of(texts.begin(), texts.end(),
                                         [&](std::string_view t) { return t == texts[0]; });
        if (allSame && (texts[0].empty() || texts[0] == BlankText))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "Ready shows neither empty nor blank boxes";
    }
    const Question& posed = definition.Questions[static_cast<std::size_t>(step - 2)];
    for (std::size_t n = 0; n < posed.Answers.size(); ++n) {
        if (texts[n + 1] != posed.Answers[n])
            return testing::AssertionFailure() << "answer box " << n + 1 << " is not of question "
                                               << step - 1 << ": \"" << texts[n + 1] << "\"";
    }
    const bool showsResult = step == StepOrderTable::ResultPosition && answered == QuestionCount &&
                             texts[0] == ExpectedResultMessage(answered, correct);
    if (texts[0] != posed.Prompt && !showsResult)
        return testing::AssertionFailure() << "question box: \"" << texts[0] << "\"";
    return testing::AssertionSuccess();
}

testing::AssertionResult MatchesModel(const TestRun& run, const RunModel& model) {
    std::ostringstream wrong;
    if (run.Answered() != model.Answered())
        wrong << " Answered " << run.Answered() << " not " << model.Answered() << ";";
    if (run.Correct() != model.Correct)
        wrong << " Correct " << run.Correct() << " not " << model.Correct << ";";
    if (run.ChosenOption() != model.Chosen)
        wrong << " ChosenOption " << run.ChosenOption() << " not " << model.Chosen << ";";
    if (run.VisibleStep() != model.Posed + 1)
        wrong << " VisibleStep " << run.VisibleStep() << " not " << model.Posed + 1 << ";";
    if (run.Finished() != model.Finished) wrong << " Finished " << run.Finished() << ";";
    if (model.Posed == 0) {
        const std::string_view expected = model.WasReset ? BlankText : std::string_view{};
        for (std::string_view text : run.Texts()) {
            if (text != expected) wrong << " Ready box \"" << text << "\";";
        }
    } else if (model.Finished &&
               run.Texts()[0] != ExpectedResultMessage(model.Answered(), model.Correct)) {
        wrong << " result \"" << run.Texts()[0] << "\";";
    }
    if (wrong.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong.str();
}

// One click of a pupil, or of something pretending to be one.
enum class Click {
    Choose,
    ChooseKey,
    ChooseOdd,
    StepVisible,
    StepAny,
    Result,
    Reset,
    Open,
    Back,
    Exit
};

struct Operation {
    Click What;
    int Argument;
};

std::string Describe(const Operation& op) {
    static constexpr std::array names{"ChooseOption", "ChooseOption",   "ChooseOption", "PressStep",
                                      "PressStep",    "PressResult",    "ResetRun",     "OpenTest",
                                      "ReturnToMenu", "ExitApplication"};
    const bool takesNumber =
        op.What != Click::Result && op.What != Click::Reset && op.What != Click::Exit;
    return std::string(names[static_cast<std::size_t>(op.What)]) + "(" +
           (takesNumber ? std::to_string(op.Argument) : "") + ")";
}

// Draws clicks with fixed weights, the sensible ones far more often than the odd.
class Pupil {
public:
    struct Habit {
        Click What;
        double Weight;
    };

    template <std::size_t N>
    Pupil(unsigned seed, const std::array<Habit, N>& habits) : random_(seed) {
        std::array<double, N> weights{};
        for (std::size_t i = 0; i < N; ++i) {
            clicks_.push_back(habits[i].What);
            weights[i] = habits[i].Weight;
        }
        pick_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
    }

    // The next click, given the step now visible and the key of the posed question.
    Operation Next(int visibleStep, int key, int testShown) {
        const Click what = clicks_[pick_(random_)];
        switch (what) {
            case Click::Choose:
                return {what, Uniform(1, AnswerCount)};
            case Click::ChooseKey:
                return {Click::Choose, key};
            case Click::StepVisible:
                return {what, visibleStep};
            case Click::Back:
                return {what, Uniform(0, 3) == 0 ? Any() : testShown};
            case Click::Open:
                return {what, Uniform(0, 3) == 0 ? Any() : Uniform(1, TestCount)};
            case Click::ChooseOdd:
            case Click::StepAny:
                return {what, Any()};
            default:
                return {what, 0};
        }
    }
    int Uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

private:
    // Any number at all: mostly near the sensible range, sometimes far outside.
    int Any() {
        if (Uniform(0, 4) == 0) return OddNumbers[static_cast<std::size_t>(Uniform(0, 6))];
        return Uniform(-2, 13);
    }

    std::mt19937 random_;
    std::vector<Click> clicks_;
    std::discrete_distribution<std::size_t> pick_;
};

int KeyOfPosed(const RunModel& model) {
    return model.Posed >= 1 ? model.Key(model.Posed) : 1;
}

// A click on a run, applied to the run and to its model alike.
void Apply(const Operation& op, TestRun& run, RunModel& model) {
    switch (op.What) {
        case Click::Choose:
        case Click::ChooseKey:
        case Click::ChooseOdd:
            run.ChooseOption(op.Argument);
            model.Choose(op.Argument);
            break;
        case Click::StepVisible:
        case Click::StepAny:
            run.PressStep(op.Argument);
            model.Step(op.Argument);
            break;
        case Click::Result:
            run.PressResult();
            model.Result();
            break;
        case Click::Reset:
            run.ResetRun();
            model.Reset();
            break;
        default:
            break;
    }
}

constexpr std::array RunHabits{
    Pupil::Habit{Click::StepVisible, 35}, Pupil::Habit{Click::StepAny, 8},
    Pupil::Habit{Click::Choose, 25},      Pupil::Habit{Click::ChooseKey, 12},
    Pupil::Habit{Click::ChooseOdd, 5},    Pupil::Habit{Click::Result, 12},
    Pupil::Habit{Click::Reset, 3},
};

TEST(RandomPupilTest, RunKeepsItsRulesAndFollowsTheModel) {
    const int scale = testing_support::RandomScale();
    ASSERT_GT(scale, 0) << "QUIZ_RANDOM_SCALE must be a whole number from 1 to 1000000";
    long finished = 0, clicks = 0;
    for (unsigned seed = 1; seed <= static_cast<unsigned>(RunSequences * scale); ++seed) {
        SCOPED_TRACE("run sequence seed " + std::to_string(seed));
        Pupil pupil(seed, RunHabits);
        const TestDefinition& definition =
            TestCatalogue()[static_cast<std::size_t>(pupil.Uniform(0, TestCount - 1))];
        TestRun run;
        RunModel model;
        // A few clicks before the run is bound to its test; they must change nothing.
        for (int i = -pupil.Uniform(0, 4); i < RunSequenceLength; ++i) {
            if (i == 0) {
                run.InitRun(definition);
                model.Init(definition);
            }
            const Operation op = pupil.Next(run.VisibleStep(), KeyOfPosed(model), 0);
            Apply(op, run, model);
            ASSERT_TRUE(KeepsTheRules(run, definition)) << "after " << i << ": " << Describe(op);
            ASSERT_TRUE(MatchesModel(run, model)) << "after " << i << ": " << Describe(op);
            finished += run.Finished() ? 1 : 0;
            ++clicks;
        }
    }
    std::cout << RunSequences * scale << " run sequences, " << clicks << " clicks\n";
    EXPECT_GT(finished, 0) << "no sequence reached the result";
}

// Navigation as the model sees it: what is shown and which windows were built.
struct NavigationModel {
    bool Started = false;
    int Showing = Navigation::MenuShown;
    std::array<bool, TestCount> Built{};
    std::array<RunModel, TestCount> Runs{};

    RunModel& Run(int n) { return Runs[static_cast<std::size_t>(n - 1)]; }
    bool IsBuilt(int n) const { return Built[static_cast<std::size_t>(n - 1)]; }
    static bool IsTest(int n) { return n >= 1 && n <= TestCount; }

    void Open(int n) {
        if (!Started || Showing != Navigation::MenuShown || !IsTest(n)) return;
        if (!IsBuilt(n)) {
            Built[static_cast<std::size_t>(n - 1)] = true;
            Run(n).Init(TestCatalogue()[static_cast<std::size_t>(n - 1)]);
        }
        Showing = n;
    }
    void Back(int n) {
        if (!IsTest(n) || Showing != n) return;
        Run(n).Reset();
        Showing = Navigation::MenuShown;
    }
    void Exit() {
        if (Started && Showing == Navigation::MenuShown) Showing = Navigation::Ended;
    }
};

// An application on a simulated window layer, with the model beside it.
struct SimulatedApplication {
    FakeWindows::FakeTestWindow* TestWindow(int n) const {
        return static_cast<FakeWindows::FakeTestWindow*>(navigation.TestWindowOf(n));
    }

    // No window before the start or after the end, otherwise one: the one the model
    // expects. Every built window loaded once and holding the run its model expects.
    testing::AssertionResult MatchesModel() const {
        int visible = windows.MenuVisible ? 1 : 0;
        for (int n = 1; n <= TestCount; ++n)
            visible += TestWindow(n) && TestWindow(n)->Visible ? 1 : 0;
        const bool onScreen = model.Started && model.Showing != Navigation::Ended;
        if (visible != (onScreen ? 1 : 0))
            return testing::AssertionFailure() << visible << " windows visible";
        if (navigation.Showing() != model.Showing)
            return testing::AssertionFailure()
                   << "showing " << navigation.Showing() << " not " << model.Showing;
        if (windows.Ended != (model.Showing == Navigation::Ended))
            return testing::AssertionFailure() << "ended " << windows.Ended;
        if (onScreen && model.Showing == Navigation::MenuShown && !windows.MenuVisible)
            return testing::AssertionFailure() << "the menu is hidden";
        const auto built = std::count(model.Built.begin(), model.Built.end(), true);
        if (windows.Log.size() != static_cast<std::size_t>(built))
            return testing::AssertionFailure() << windows.Log.size() << " windows loaded";
        for (int n = 1; n <= TestCount; ++n) {
            if ((TestWindow(n) != nullptr) != model.IsBuilt(n))
                return testing::AssertionFailure() << "window " << n << " built or not";
            if (TestWindow(n) == nullptr) continue;
            if (TestWindow(n)->Visible != (model.Showing == n))
                return testing::AssertionFailure() << "window " << n << " visibility";
            const TestRun& run = TestWindow(n)->Run;
            if (auto kept = KeepsTheRules(run, TestCatalogue()[static_cast<std::size_t>(n - 1)]);
                !kept)
                return kept << " (test " << n << ")";
            if (auto same = quiz::MatchesModel(run, model.Runs[static_cast<std::size_t>(n - 1)]);
                !same)
                return same << " (test " << n << ")";
        }
        return testing::AssertionSuccess();
    }

    void Start() {
        navigation.StartApplication();
        model.Started = true;
    }

    // A click on navigation, or on the run of the test window on the screen.
    void Apply(const Operation& op) {
        switch (op.What) {
            case Click::Open:
                navigation.OpenTest(op.Argument);
                model.Open(op.Argument);
                break;
            case Click::Back:
                navigation.ReturnToMenu(op.Argument);
                model.Back(op.Argument);
                break;
            case Click::Exit:
                navigation.ExitApplication();
                model.Exit();
                break;
            default:
                if (NavigationModel::IsTest(model.Showing) && TestWindow(model.Showing) != nullptr)
                    quiz::Apply(op, TestWindow(model.Showing)->Run, model.Run(model.Showing));
                break;
        }
    }

    FakeWindows windows;
    Navigation navigation{windows, TestCatalogue()};
    NavigationModel model;
};

constexpr std::array NavigationHabits{
    Pupil::Habit{Click::Open, 12},      Pupil::Habit{Click::Back, 8},
    Pupil::Habit{Click::Exit, 0.3},     Pupil::Habit{Click::StepVisible, 30},
    Pupil::Habit{Click::StepAny, 4},    Pupil::Habit{Click::Choose, 20},
    Pupil::Habit{Click::ChooseKey, 10}, Pupil::Habit{Click::ChooseOdd, 3},
    Pupil::Habit{Click::Result, 10},
};

// Each sequence plays on a fresh application; a few clicks come before the start,
// and after an exit a few more follow, which must all be ignored.
TEST(RandomPupilTest, NavigationShowsOneWindowAndFollowsTheModel) {
    const int scale = testing_support::RandomScale();
    ASSERT_GT(scale, 0) << "QUIZ_RANDOM_SCALE must be a whole number from 1 to 1000000";
    constexpr int AfterExit = 20;
    long exits = 0, clicks = 0;
    for (unsigned seed = 1; seed <= static_cast<unsigned>(NavigationSequences * scale); ++seed) {
        SCOPED_TRACE("navigation sequence seed " + std::to_string(seed));
        SimulatedApplication app;
        Pupil pupil(seed, NavigationHabits);
        int left = NavigationSequenceLength;
        for (int i = -pupil.Uniform(0, 4); i < left; ++i) {
            if (i == 0) app.Start();
            const int shown = app.model.Showing;
            const RunModel* run = NavigationModel::IsTest(shown) ? &app.model.Run(shown) : nullptr;
            const Operation op =
                pupil.Next(run ? run->Posed + 1 : 1, run ? KeyOfPosed(*run) : 1, shown);
            app.Apply(op);
            ASSERT_TRUE(app.MatchesModel()) << "after " << i << ": " << Describe(op);
            ++clicks;
            if (app.model.Showing == Navigation::Ended && shown != Navigation::Ended) {
                ++exits;
                left = std::min(left, i + 1 + AfterExit);
            }
        }
    }
    std::cout << NavigationSequences * scale << " navigation sequences, " << clicks << " clicks, "
              << exits << " ended by exit\n";
    EXPECT_GT(exits, 0) << "no sequence reached the exit";
}

}  // namespace
}  // namespace quiz
