// Which window is on the screen, on real widgets: opening tests from the menu,
// going back, closing windows through their title bars and ending the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

// Runs the application's event loop with one pupil's action in it; the exit
// code the loop ends with, or -1 when it had to be stopped from outside.
int ExecWith(std::function<void()> action) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(5000);
    QTimer::singleShot(0, &guard, std::move(action));
    return QApplication::exec();
}

// What the screen shows of a shown window once it is painted: the platform's
// picture of it, not a fresh rendering of its widgets.
QImage OnScreen(QWidget& window) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        Settle();
    }
    return window.screen()->grabWindow(window.winId()).toImage();
}

using WindowNavigation = WithProgram;

TEST_F(WindowNavigation, OpeningTestThreeReturningAndOpeningTestSevenShowsOnlyTestSeven) {
    TestWindowForm& test3 = program.OpenByClick(3);
    Click(test3, "Command1");
    Click(test3, "Option2");
    Click(test3, "Command12");
    TestWindowForm& test7 = program.OpenByClick(7);

    EXPECT_EQ(program.VisibleWindows(), QWidgetList{&test7});
    EXPECT_FALSE(program.Menu().isVisible());
    const forms::Form& window3 = test3;
    EXPECT_EQ(test3.Run().VisibleStep(), 1);
    EXPECT_EQ(test3.Run().Answered(), 0);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(Control<QPlainTextEdit>(window3, "Text" + std::to_string(n)).toPlainText(), " ");
    EXPECT_EQ(ShownButtons(window3), (QStringList{"Command1", "Command12"}));
}

TEST_F(WindowNavigation, ReopeningATestShowsTheSameWindowInReady) {
    TestWindowForm& first = program.OpenByClick(3);
    Click(first, "Command1");
    Click(first, "Command12");
    TestWindowForm& again = program.OpenByClick(3);

    EXPECT_EQ(&again, &first);
    int named = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        named += window->objectName() == "test3" ? 1 : 0;
    EXPECT_EQ(named, 1);
    EXPECT_EQ(program.VisibleWindows(), QWidgetList{&again});
    EXPECT_EQ(Control<QPlainTextEdit>(again, "Text1").toPlainText(), " ");
}

// A hidden test window gives back the image it was drawn into; shown again,
// it is on the screen whole, as its widgets draw it.
TEST_F(WindowNavigation, AReopenedTestWindowIsOnTheScreenWhole) {
    TestWindowForm& test = program.OpenByClick(4);
    Click(test, "Command1");
    program.Nav().ReturnToMenu(4);
    Settle();
    program.OpenByClick(4);

    const QImage onScreen = OnScreen(test);
    ASSERT_FALSE(onScreen.isNull());
    EXPECT_EQ(onScreen, test.grab().toImage().convertToFormat(onScreen.format()));
}

TEST_F(WindowNavigation, ExitFromTheMenuEndsTheEventLoopAfterTestsWereOpened) {
    Click(program.OpenByClick(3), "Command12");
    Click(program.OpenByClick(7), "Command12");

    EXPECT_EQ(ExecWith([this] { Click(program.Menu(), "Command11"); }), 0);
    EXPECT_EQ(program.Nav().Showing(), Navigation::Ended);
}

TEST_F(WindowNavigation, ClosingATestWindowThroughItsTitleBarGoesBackToTheMenu) {
    TestWindowForm& test = program.OpenByClick(5);
    Click(test, "Command1");
    Click(test, "Option1");
    Click(test, "Command2");

    EXPECT_FALSE(test.close());

    EXPECT_EQ(program.VisibleWindows(), QWidgetList{&program.Menu()});
    EXPECT_EQ(program.Nav().Showing(), Navigation::MenuShown);
    EXPECT_EQ(test.Run().Answered(), 0);
    EXPECT_EQ(test.Run().VisibleStep(), 1);
    EXPECT_EQ(Control<QPlainTextEdit>(test, "Text1").toPlainText(), " ");
    EXPECT_EQ(&program.OpenByClick(5), &test);
}

TEST_F(WindowNavigation, ClosingTheMenuThroughItsTitleBarEndsTheProgram) {
    EXPECT_EQ(ExecWith([this] { program.Menu().close(); }), 0);
    EXPECT_EQ(program.Nav().Showing(), Navigation::Ended);
}

using MenuButton = WithProgramAndParam<int>;

TEST_P(MenuButton, OpensItsOwnTestWithTheMatchingCaption) {
    const int n = GetParam();
    const TestDefinition& definition = TestCatalogue()[static_cast<std::size_t>(n - 1)];
    TestWindowForm& test = program.OpenByClick(n);

    EXPECT_EQ(program.VisibleWindows(), QWidgetList{&test});
    EXPECT_EQ(test.objectName(), "test" + QString::number(n));
    EXPECT_EQ(test.windowTitle(), forms::ToQString(definition.WindowCaption));
    EXPECT_EQ(ShownButtons(test), (QStringList{"Command1", "Command12"}));
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuButton, ::testing::Range(1, 11),
                         [](const auto& param) { return "test" + std::to_string(param.param); });

using MenuWindow = WithProgram;

TEST_F(MenuWindow, CarriesItsCaptionAndStartsAsTheOnlyWindow) {
    EXPECT_EQ(program.Menu().windowTitle(), forms::ToQString("Морвалис"));
    EXPECT_EQ(program.VisibleWindows(), QWidgetList{&program.Menu()});
    for (int n = 1; n <= TestCount; ++n) EXPECT_EQ(program.Nav().TestWindowOf(n), nullptr);
}

}  // namespace
}  // namespace quiz::ui::testing
