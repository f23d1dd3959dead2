// The X server goes away while the quiz runs: the program starts on a private
// Xvfb, shows its menu, the server is killed, and the program must end by
// itself within a few seconds, with a non-zero status and a line of its own,
// not by a signal (no abort, no core dump) and not hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Reads what is there on a pipe until its writer closes it or the time is up.
std::string ReadUntil(int fd, Clock::time_point deadline, bool stopAtNewline) {
    std::string text;
    while (Clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) break;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (stopAtNewline && text.find('\n') != std::string::npos) break;
    }
    return text;
}

// The status of a child once it has ended, or -1 if it is still running at the deadline.
int WaitUntil(pid_t child, Clock::time_point deadline) {
    int status = 0;
    while (Clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

bool Succeeds(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

class DisplayLoss : public testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_NE(mkdtemp(runtimeDir_), nullptr); }
    void TearDown() override {
        for (pid_t* child : {&program_, &server_}) {
            if (*child <= 0) continue;
            kill(*child, SIGKILL);
            waitpid(*child, nullptr, 0);
            *child = 0;
        }
        rmdir(runtimeDir_);
    }

    // A private Xvfb on the first free display, which it reports on a pipe.
    // Returns the display number, or -1.
    int StartServer() {
        int report[2];
        if (pipe(report) != 0) return -1;
        server_ = fork();
        if (server_ == 0) {
            close(report[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(report[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(report[1]);
        const std::string number = ReadUntil(report[0], Clock::now() + 10s, true);
        close(report[0]);
        return number.empty() ? -1 : std::atoi(number.c_str());
    }

    // The quiz on that display; its stderr comes back on the pipe returned.
    int StartProgram(int display) {
        int messages[2];
        if (pipe(messages) != 0) return -1;
        program_ = fork();
        if (program_ == 0) {
            close(messages[0]);
            dup2(messages[1], STDOUT_FILENO);
            dup2(messages[1], STDERR_FILENO);
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            setenv("XDG_RUNTIME_DIR", runtimeDir_, 1);  // else Qt warns about it
            unsetenv("WAYLAND_DISPLAY");
            execl(QUIZ_PROGRAM, QUIZ_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(messages[1]);
        return messages[0];
    }

    // Waits until the menu window (by its caption) is on the display, or the
    // program has ended: Qt's helper windows appear before the program is up.
    // xwininfo prints the Cyrillic caption only in a UTF-8 locale, which a bare
    // environment (no LANG, as CI may run) does not give.
    bool WaitForMenu(int display) {
        const std::string query = "LC_ALL=C.UTF-8 xwininfo -display :" + std::to_string(display) +
                                  " -root -tree 2>/dev/null | grep -qF \"Морвалис\"";
        for (const auto deadline = Clock::now() + 15s; Clock::now() < deadline;) {
            if (Succeeds(query)) return true;
            if (waitpid(program_, nullptr, WNOHANG) == program_) {
                program_ = 0;
                return false;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    pid_t server_ = 0;
    pid_t program_ = 0;
    char runtimeDir_[32] = "/tmp/quiz-display-loss-XXXXXX";
};

TEST_P(DisplayLoss, ProgramEndsWithAShortMessageAndAFailureStatus) {
    ASSERT_TRUE(Succeeds("command -v Xvfb >/dev/null && command -v xwininfo >/dev/null"))
        << "needs Xvfb and xwininfo (scripts/setup-debian.sh installs them)";
    const int display = StartServer();
    ASSERT_GE(display, 0) << "Xvfb did not start";
    const int messages = StartProgram(display);
    ASSERT_GE(messages, 0);
    ASSERT_TRUE(WaitForMenu(display))
        << "the menu never appeared: " << ReadUntil(messages, Clock::now() + 1s, false);

    kill(server_, GetParam());
    waitpid(server_, nullptr, 0);
    server_ = 0;

    const auto deadline = Clock::now() + 5s;
    const int status = WaitUntil(program_, deadline);
    const std::string said = ReadUntil(messages, Clock::now() + 1s, false);
    close(messages);
    ASSERT_NE(status, -1) << "still running 5 s after the display went away";
    program_ = 0;
    SCOPED_TRACE("the program said: " + said);
    RecordProperty("message", said);
    ASSERT_FALSE(WIFSIGNALED(status))
        << "ended by signal " << WTERMSIG(status) << " (" << strsignal(WTERMSIG(status)) << ")";
    EXPECT_NE(WEXITSTATUS(status), 0);
    ASSERT_FALSE(said.empty()) << "no message";
    EXPECT_LE(said.size(), 200u) << "not a short message";
    // The program's own line comes last. A paint already under way when the
    // server went may leave one platform warning before it, and no more.
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 2) << "more than two lines";
    const std::size_t lastLine = said.rfind('\n', said.size() - 2);
    const std::size_t lastLineStart = lastLine == std::string::npos ? 0 : lastLine + 1;
    EXPECT_EQ(said.compare(lastLineStart, std::string::npos,
                           "morvalis-quiz: the display went away, so the quiz has ended\n"),
              0)
        << "the program's own line is not the last";
}

std::string SignalName(const testing::TestParamInfo<int>& info) {
    return info.param == SIGKILL ? "Killed" : "Terminated";
}

INSTANTIATE_TEST_SUITE_P(Server, DisplayLoss, testing::Values(SIGTERM, SIGKILL), SignalName);

}  // namespace
