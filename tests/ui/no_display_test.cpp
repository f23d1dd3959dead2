// The program started where no display can be reached: one line on stderr and
// exit status 1, neither a crash nor a hang, and fontconfig's start, which runs
// beside Qt's, not cut off by the exit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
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

QProcessEnvironment EnvironmentWithoutADisplay(bool displaySet) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    if (displaySet) environment.insert("DISPLAY", SilentDisplay());
    return environment;
}

// The program started in that environment, to its end: one line on stderr,
// nothing on stdout, status 1.
void ExpectOneLineAndStatusOne(const QProcessEnvironment& environment) {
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

TEST_P(WithoutADisplay, ProgramSaysSoInOneLineAndExitsWithStatusOne) {
    const QProcessEnvironment environment = EnvironmentWithoutADisplay(GetParam().DisplaySet);
    ASSERT_NO_FATAL_FAILURE(ExpectOneLineAndStatusOne(environment));
}

// Fontconfig writes the cache of a font folder it has not seen when it starts.
// The program that ends for want of a display while fontconfig is still at it
// must let it finish: a cache cut off, or a lock or temporary file left behind,
// would be found by every later program on the machine.
TEST(FontconfigWithoutADisplay, FinishesTheCacheOfANewFontFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    ASSERT_TRUE(root.mkdir("fonts") && root.mkdir("cache"));
    // A dozen faces, so that reading them takes about as long as Qt takes to
    // find that there is no display.
    const QDir liberation("/usr/share/fonts/truetype/liberation");
    const QStringList faces = liberation.entryList({"*.ttf"}, QDir::Files);
    ASSERT_GE(faces.size(), 8) << "fonts-liberation is missing";
    for (const QString& face : faces)
        ASSERT_TRUE(QFile::copy(liberation.filePath(face), root.filePath("fonts/" + face)));
    QFile configuration(root.filePath("fonts.conf"));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write("<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" +
                        root.filePath("fonts").toUtf8() + "</dir>\n  <cachedir>" +
                        root.filePath("cache").toUtf8() + "</cachedir>\n</fontconfig>\n");
    configuration.close();

    QProcessEnvironment environment = EnvironmentWithoutADisplay(false);
    environment.insert("FONTCONFIG_FILE", configuration.fileName());
    ASSERT_NO_FATAL_FAILURE(ExpectOneLineAndStatusOne(environment));

    const QStringList cache = QDir(root.filePath("cache")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(cache.size(), 1) << cache.join(' ').toStdString();
    EXPECT_TRUE(cache.front().contains(".cache-")) << cache.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, WithoutADisplay,
                         ::testing::Values(NoDisplay{"DisplayUnset", false},
                                           NoDisplay{"NothingListensOnTheDisplay", true}),
                         [](const auto& param) { return param.param.Name; });

}  // namespace
