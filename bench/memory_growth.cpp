// What the test windows add to the program's memory: the program's own window
// layer and navigation open each of the ten tests once and return to the menu,
// then a second round does the same; the memory is read after the menu is first
// shown and after each return. Runs on the platform that QT_QPA_PLATFORM names,
// Qt's offscreen one when it names none.
//
// What a window adds is split by what the pages hold: memory the program
// allocated (anonymous), the window's image that the X server shares (shmem), and
// pages of mapped files, the code of the libraries and the fonts first used
// (file). File pages are clean and shared with every other process that maps the
// same library, so their share of PSS depends on what else runs on the machine.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "bench/memory.h"
#include "core/catalogue.h"
#include "ui/application.h"
#include "ui/quiz_program.h"

namespace {

using quiz::bench::MemoryKb;

constexpr long WindowBudgetKb = 1024;  // each test window may add at most 1 MB
constexpr long PageNoiseKb = 64;       // the allocator touching a few more pages is not growth
constexpr int Rounds = 2;              // the second round finds every window built

// Lets the window on the screen be exposed and painted.
void Settle(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "memory-growth: the window %s was never exposed\n",
                     qPrintable(window.objectName()));
        std::exit(1);
    }
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

MemoryKb Memory() {
    const std::optional<MemoryKb> memory = quiz::bench::ReadMemory();
    if (!memory) {
        std::fprintf(stderr, "memory-growth: cannot read Pss from /proc/self/smaps_rollup\n");
        std::exit(1);
    }
    return *memory;
}

}  // namespace

int main() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto application = quiz::ui::StartQt("memory-growth");
    const quiz::forms::DoubleClickLimits doubleClick = quiz::ui::PrepareApplication(*application);

    quiz::ui::QuizProgram program(quiz::TestCatalogue(), doubleClick);
    program.Start();
    QWidget& menu = *program.Menu();
    Settle(menu);

    const MemoryKb atMenu = Memory();
    std::printf("memory growth on %s: after each test window was opened and left (kB)\n",
                qPrintable(QGuiApplication::platformName()));
    std::printf("menu alone: PSS %ld, unshared %ld\n", atMenu.proportional, atMenu.unshared);
    std::printf("%-6s %-7s %10s %10s %10s %10s %10s %15s\n", "round", "window", "PSS", "PSS added",
                "anonymous", "shmem", "file", "unshared added");
    std::array<std::vector<long>, Rounds> added;  // PSS added by each opening
    MemoryKb firstAdded;
    MemoryKb previous = atMenu;
    for (int round = 1; round <= Rounds; ++round) {
        for (int n = 1; n <= quiz::TestCount; ++n) {
            program.Nav().OpenTest(n);
            Settle(*program.TestWindow(n));
            program.Nav().ReturnToMenu(n);
            Settle(menu);
            const MemoryKb now = Memory();
            added[static_cast<std::size_t>(round - 1)].push_back(now.proportional -
                                                                 previous.proportional);
            const MemoryKb step{now.proportional - previous.proportional,
                                now.unshared - previous.unshared,
                                now.anonymous - previous.anonymous, now.shmem - previous.shmem,
                                now.file - previous.file};
            if (round == 1 && n == 1) firstAdded = step;
            std::printf("%-6d test%-3d %10ld %10ld %10ld %10ld %10ld %15ld\n", round, n,
                        now.proportional, step.proportional, step.anonymous, step.shmem, step.file,
                        step.unshared);
            previous = now;
        }
    }

    // The first window also pays for what Qt sets up on first use (the code of
    // the text boxes and the text engine paged in, glyphs of new fonts); the
    // others show what one more window costs.
    std::vector<long> later(added[0].begin() + 1, added[0].end());
    std::sort(later.begin(), later.end());
    const long median = later[later.size() / 2];
    const long secondRound = std::accumulate(added[1].begin(), added[1].end(), 0L);
    std::printf("first window added %ld kB (anonymous %ld, shmem %ld, file %ld): %s\n",
                firstAdded.proportional, firstAdded.anonymous, firstAdded.shmem, firstAdded.file,
                firstAdded.proportional <= WindowBudgetKb ? "within 1 MB" : "MORE than 1 MB");
    std::printf("each further window, median %ld kB (max %ld): %s\n", median, later.back(),
                median <= WindowBudgetKb ? "within 1 MB" : "MORE than 1 MB");
    std::printf("second round added %ld kB in all: %s\n", secondRound,
                secondRound <= PageNoiseKb ? "nothing" : "GREW");
    std::printf("all ten windows and the menu: PSS %ld kB, %ld kB more than the menu alone\n",
                previous.proportional, previous.proportional - atMenu.proportional);
    return 0;
}
