// The program started where no display can be reached: one line on stderr and
// exit status 1, neither a crash nor a hang.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <string>

namespace {

// A display number that no X server on this machine answers to.
QString SilentDisplay() {
    for (int n = 99; n < 200; ++n) {
        const QString number = QString::number(n);
        if (!QFile::exists("/tmp/.X11-unix/X" + number) &&
            !QFile::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
    return ":199";
}

struct NoDisplay {
    std::string Name;
    bool DisplaySet;
};

class WithoutADisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(WithoutADisplay, ProgramSaysSoInOneLineAndExitsWithStatusOne) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    if (GetParam().DisplaySet) environment.insert("DISPLAY", SilentDisplay());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QUIZ_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(10000)) << QUIZ_PROGRAM;
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
        FAIL() << "the program kept running without a display";
    }

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(program.exitCode(), 1);
    const QByteArray error = program.readAllStandardError();
    EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    EXPECT_TRUE(error.endsWith('\n')) << error.toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Program, WithoutADisplay,
                         ::testing::Values(NoDisplay{"DisplayUnset", false},
                                           NoDisplay{"NothingListensOnTheDisplay", true}),
                         [](const auto& param) { return param.param.Name; });

}  // namespace
