// What a second thread of the same process costs Qt's start: the time to build
// the QApplication (platform plugin loaded, display connected) alone, beside a
// thread that spins, one that sleeps, one that starts fontconfig as the quiz's
// does (FontSystemStart), and beside a spinning process, which shares no memory.
// Many rounds, interleaved; medians. Prints a table, asserts nothing.
//
//     startup_beside_a_thread [ROUNDS]    on the platform Qt picks (bench-startup.sh)
//
// Each measurement is a fresh process (this program again, with the case's name),
// since a process builds its QApplication once.
#include <fontconfig/fontconfig.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr std::array<std::string_view, 5> Cases{"alone", "spinning_thread", "sleeping_thread",
                                                "fontconfig_thread", "spinning_process"};

// Builds the QApplication in the given company; prints the milliseconds it took.
int MeasureOne(std::string_view company, char* program) {
    std::atomic<bool> done{false};
    std::thread beside;
    if (company == "spinning_thread")
        beside = std::thread([&] {
            while (!done.load(std::memory_order_relaxed)) {
            }
        });
    else if (company == "sleeping_thread")
        beside = std::thread([&] {
            while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    else if (company == "fontconfig_thread")
        beside = std::thread([] { FcInit(); });
    int argc = 1;
    char* argv[] = {program, nullptr};
    const auto start = std::chrono::steady_clock::now();
    const QApplication application(argc, argv);
    const auto built = std::chrono::steady_clock::now();
    done = true;
    if (beside.joinable()) beside.join();
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(built - start).count());
    return 0;
}

// This program again with the given arguments; its process id, or -1.
pid_t Spawn(const char* self, const char* argument, const posix_spawn_file_actions_t* actions) {
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(argument), nullptr};
    pid_t child = -1;
    return posix_spawn(&child, self, actions, nullptr, argv, environ) == 0 ? child : -1;
}

void End(pid_t spinner) {
    if (spinner <= 0) return;
    kill(spinner, SIGKILL);
    waitpid(spinner, nullptr, 0);
}

// This program again for one case, beside a spinning process of its own for
// that case; the case's milliseconds, or a negative number.
double RunOne(const char* self, std::string_view company) {
    // Started first, so that it holds no end of the pipe.
    const pid_t spinner = company == "spinning_process" ? Spawn(self, "spin", nullptr) : 0;
    int out[2];
    if (pipe(out) != 0) {
        End(spinner);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const pid_t child = Spawn(self, std::string(company).c_str(), &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    const bool finished = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                          WEXITSTATUS(status) == 0;
    End(spinner);
    if (!finished || spinner < 0) return -1;
    return std::atof(text.c_str());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == "spin") {
        const std::atomic<bool> spinning{true};  // until the SIGKILL
        while (spinning.load(std::memory_order_relaxed)) {
        }
        return 0;
    }
    if (argc == 2 && std::find(Cases.begin(), Cases.end(), argv[1]) != Cases.end())
        return MeasureOne(argv[1], argv[0]);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    if (rounds < 1) {
        std::fprintf(stderr, "startup_beside_a_thread: usage: startup_beside_a_thread [ROUNDS]\n");
        return 2;
    }
    std::map<std::string_view, std::vector<double>> times;
    for (int round = 0; round < rounds; ++round)
        for (std::string_view company : Cases) {
            const double ms = RunOne("/proc/self/exe", company);
            if (ms < 0) {
                std::fprintf(stderr, "startup_beside_a_thread: the %s case failed\n",
                             std::string(company).c_str());
                return 1;
            }
            times[company].push_back(ms);
        }
    std::printf("QApplication built, %d interleaved rounds: median ms, and against alone\n",
                rounds);
    const double alone = Median(times["alone"]);
    for (std::string_view company : Cases) {
        const double median = Median(times[company]);
        std::printf("%-18s %6.2f  %.2fx\n", std::string(company).c_str(), median, median / alone);
    }
    return 0;
}
