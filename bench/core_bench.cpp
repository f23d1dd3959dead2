// The quiz core against the least a run could do: the same writes into a plain
// record of five string_views and two counters. Every figure also counts the
// heap allocations it makes; a step must make none.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "bench/alloc_count.h"
#include "core/catalogue.h"
#include "core/run.h"

namespace {

using quiz::QuestionCount;
using quiz::TestDefinition;
using quiz::TestRun;

// The pupil's answer to question k: the key on odd questions, a wrong one on even.
int Choice(const TestDefinition& test, int k) {
    const int key = test.Questions[static_cast<std::size_t>(k - 1)].Key;
    return k % 2 == 1 ? key : key % quiz::AnswerCount + 1;
}

// What a run must hold, written directly: the floor for every core figure.
struct PlainRun {
    std::array<std::string_view, TestRun::TextCount> texts;
    std::int16_t answered = 0;
    std::int16_t correct = 0;
    int chosen = 0;
    int visibleStep = 1;
    std::string result;

    void Pose(const TestDefinition& test, int k) {
        const quiz::Question& question = test.Questions[static_cast<std::size_t>(k - 1)];
        texts[0] = question.Prompt;
        texts[1] = question.Answers[0];
        texts[2] = question.Answers[1];
        texts[3] = question.Answers[2];
        texts[4] = question.Answers[3];
    }
    void Judge(const TestDefinition& test, int k) {
        ++answered;
        if (chosen == test.Questions[static_cast<std::size_t>(k - 1)].Key) ++correct;
    }
    void Step(const TestDefinition& test, int k) {
        Pose(test, k);
        if (k >= 2) {
            Judge(test, k - 1);
            chosen = 0;
        }
        visibleStep = k + 1;
    }
    void Result(const TestDefinition& test) {
        Judge(test, QuestionCount);
        result.assign("Из");
        result.append(std::to_string(answered));
        result.append(" вопросов правильно отвечено на ");
        result.append(std::to_string(correct));
        texts[0] = result;
    }
    void Reset() {
        answered = correct = 0;
        texts.fill(quiz::BlankText);
        chosen = 0;
        visibleStep = 1;
    }
};

// Heap allocations per iteration of the loop that ran between the two counts.
void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(quiz::bench::HeapAllocations() - before),
                           benchmark::Counter::kAvgIterations);
}

void CompleteRun(benchmark::State& state, const TestDefinition& test) {
    TestRun run;
    const std::uint64_t before = quiz::bench::HeapAllocations();
    for (auto _ : state) {
        run.InitRun(test);
        for (int k = 1; k <= QuestionCount; ++k) {
            run.PressStep(k);
            run.ChooseOption(Choice(test, k));
            benchmark::DoNotOptimize(run);
        }
        run.PressResult();
        benchmark::DoNotOptimize(run);
        run.ResetRun();
        benchmark::DoNotOptimize(run);
    }
    CountAllocations(state, before);
}

void CompleteRunFloor(benchmark::State& state, const TestDefinition& test) {
    PlainRun run;
    run.result.reserve(128);  // the result line reuses one buffer
    const std::uint64_t before = quiz::bench::HeapAllocations();
    for (auto _ : state) {
        run.texts.fill({});
        run.answered = run.correct = 0;
        run.chosen = 0;
        run.visibleStep = 1;
        for (int k = 1; k <= QuestionCount; ++k) {
            run.Step(test, k);
            run.chosen = Choice(test, k);
            benchmark::DoNotOptimize(run);
        }
        run.Result(test);
        benchmark::DoNotOptimize(run);
        run.Reset();
        benchmark::DoNotOptimize(run);
    }
    CountAllocations(state, before);
}

// One press of the visible step button; after step 10 the walk starts again
// from a reset, one reset in ten steps.
void PressStep(benchmark::State& state, const TestDefinition& test) {
    TestRun run;
    run.InitRun(test);
    int k = 1;
    const std::uint64_t before = quiz::bench::HeapAllocations();
    for (auto _ : state) {
        run.PressStep(k);
        benchmark::DoNotOptimize(run);
        if (++k > QuestionCount) {
            run.ResetRun();
            k = 1;
        }
    }
    CountAllocations(state, before);
}

void PressStepFloor(benchmark::State& state, const TestDefinition& test) {
    PlainRun run;
    int k = 1;
    const std::uint64_t before = quiz::bench::HeapAllocations();
    for (auto _ : state) {
        run.Step(test, k);
        benchmark::DoNotOptimize(run);
        if (++k > QuestionCount) {
            run.Reset();
            k = 1;
        }
    }
    CountAllocations(state, before);
}

}  // namespace

int main(int argc, char** argv) {
    // Every figure is registered next to its floor, "<name>" and "<name>/floor".
    for (const TestDefinition& test : quiz::TestCatalogue()) {
        const std::string name = "core/complete_run/test" + std::to_string(test.Number);
        benchmark::RegisterBenchmark(name.c_str(), CompleteRun, test);
        benchmark::RegisterBenchmark((name + "/floor").c_str(), CompleteRunFloor, test);
    }
    const TestDefinition& first = quiz::TestCatalogue()[0];
    benchmark::RegisterBenchmark("core/press_step", PressStep, first);
    benchmark::RegisterBenchmark("core/press_step/floor", PressStepFloor, first);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
