// The test window on Qt's offscreen platform against a window written by hand
// in plain Qt: its first opening, and one click of its step button.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "bench/alloc_count.h"
#include "bench/handmade_test_window.h"
#include "core/catalogue.h"
#include "ui/application.h"
#include "ui/quiz_program.h"

namespace {

using quiz::QuestionCount;
using quiz::TestDefinition;

// Counts the paint events the widgets receive, so that a figure shows it painted.
class PaintCounter : public QObject {
public:
    std::uint64_t paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

PaintCounter* paintCounter = nullptr;

// The counters of one benchmark: heap allocations and paint events per iteration.
struct Counts {
    std::uint64_t allocations = quiz::bench::HeapAllocations();
    std::uint64_t paints = paintCounter->paints;

    void Report(benchmark::State& state) const {
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(quiz::bench::HeapAllocations() - allocations),
                               benchmark::Counter::kAvgIterations);
        state.counters["paints"] = benchmark::Counter(
            static_cast<double>(paintCounter->paints - paints), benchmark::Counter::kAvgIterations);
    }
};

// The program's window layer and navigation, not started: no window is shown.
struct Program {
    quiz::ui::QuizProgram program{quiz::TestCatalogue(), quiz::ui::QtDoubleClick()};
    quiz::forms::StrayInput strayInput{quiz::ui::QtDoubleClick()};

    // A test window as navigation builds it on first opening.
    std::unique_ptr<quiz::ui::TestWindowForm> CreateTestWindow(const TestDefinition& test) {
        return std::make_unique<quiz::ui::TestWindowForm>(test, program.Nav(), strayInput);
    }
};

// Delivers what is pending: the window's exposure, then its paint.
void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Presses step k = 1 … 10 over and over, one press an iteration, and resets the
// window outside the timing after the tenth. A press returns false when it did
// not step on, which ends the benchmark with an error.
template <typename Press, typename Reset>
void WalkTheSteps(benchmark::State& state, Press press, Reset reset) {
    int k = 1;
    const Counts counts;
    for (auto _ : state) {
        const bool stepped = press(k);
        Settle();
        if (!stepped) {
            state.SkipWithError("the click did not press the visible step button");
            break;
        }
        if (++k > QuestionCount) {
            state.PauseTiming();
            reset();
            Settle();
            k = 1;
            state.ResumeTiming();
        }
    }
    counts.Report(state);
}

// The first opening of a test window: built, shown and first painted. The
// window is destroyed outside the timing.
template <typename Build>
void FirstOpening(benchmark::State& state, Build build) {
    const Counts counts;
    for (auto _ : state) {
        auto window = build();
        window->show();
        Settle();
        state.PauseTiming();
        window.reset();
        Settle();
        state.ResumeTiming();
    }
    counts.Report(state);
}

// Ours: built from its description, with its Load.
void FirstOpen(benchmark::State& state, const TestDefinition& test) {
    Program program;
    FirstOpening(state, [&] { return program.CreateTestWindow(test); });
}

void FirstOpenFloor(benchmark::State& state) {
    FirstOpening(state, [] { return std::make_unique<quiz::bench::HandmadeTestWindow>(); });
}

// One click of the visible step button through the real event path: mouse
// press and release, the run, the window's writes and the repaint. After the
// tenth step the window is reset outside the timing.
void StepClick(benchmark::State& state) {
    Program program;
    const TestDefinition& test = quiz::TestCatalogue()[0];
    auto window = program.CreateTestWindow(test);
    quiz::ui::TestWindowForm& testForm = *window;
    quiz::forms::Form& form = testForm;
    window->ShowWindow();
    Settle();
    WalkTheSteps(
        state,
        [&](int k) {
            QTest::mouseClick(&form.Control<QWidget>(quiz::StepOrder.At(k).ButtonName),
                              Qt::LeftButton);
            return testForm.Run().VisibleStep() == k + 1;
        },
        [&] { window->ResetRun(); });
}

void StepClickFloor(benchmark::State& state) {
    const TestDefinition& test = quiz::TestCatalogue()[0];
    quiz::bench::HandmadeTestWindow window;
    window.show();
    Settle();
    WalkTheSteps(
        state,
        [&](int k) {
            window.ShowStep(test.Questions[static_cast<std::size_t>(k - 1)], k);
            return true;
        },
        [&] { window.ShowReset(); });
}

// The same click on the hand-written window, whose buttons make the same
// writes: what the event path costs without our forms layer and run.
void StepClickHandmade(benchmark::State& state) {
    const TestDefinition& test = quiz::TestCatalogue()[0];
    quiz::bench::HandmadeTestWindow window;
    for (int k = 1; k <= QuestionCount; ++k) {
        QObject::connect(window.StepButton(k), &QPushButton::clicked, &window, [&window, &test, k] {
            window.ShowStep(test.Questions[static_cast<std::size_t>(k - 1)], k);
        });
    }
    window.show();
    Settle();
    WalkTheSteps(
        state,
        [&](int k) {
            QTest::mouseClick(window.StepButton(k), Qt::LeftButton);
            return window.StepButton(k + 1)->isVisible();
        },
        [&] { window.ShowReset(); });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto application = quiz::ui::StartQt("ui-bench");
    quiz::ui::PrepareApplication(*application);
    PaintCounter counter;
    paintCounter = &counter;
    application->installEventFilter(&counter);

    // Every figure is registered next to its floor, "<name>" and "<name>/floor".
    benchmark::RegisterBenchmark("ui/first_open/test1", FirstOpen, quiz::TestCatalogue()[0]);
    benchmark::RegisterBenchmark("ui/first_open/test1/floor", FirstOpenFloor);
    benchmark::RegisterBenchmark("ui/step_click", StepClick);
    benchmark::RegisterBenchmark("ui/step_click/floor", StepClickFloor);
    benchmark::RegisterBenchmark("ui/step_click/handmade_click", StepClickHandmade);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
