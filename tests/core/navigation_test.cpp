// Which window is shown when, against a simulated window layer.
#include "core/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run.h"
#include "tests/core/fake_windows.h"

namespace quiz {
namespace {

// Sends open, return and exit calls to a real Navigation and checks the effect on FakeWindows:
// which windows are visible, which were loaded and in what order. Navigation reports what it shows
// through Showing, and the fake records the same moves on its own, so a test can compare the two.
// Each test gets a fresh pair in which nothing is started, hence the call to StartApplication
// before a window can appear.
class NavigationTest : public testing::Test {
protected:
    // The downcast holds because FakeWindows creates no other kind of test window. A window not
    // built yet stays null through the cast, so callers must check before using it.
    FakeWindows::FakeTestWindow* TestWindow(int n) const {
        return static_cast<FakeWindows::FakeTestWindow*>(navigation.TestWindowOf(n));
    }
    // How many windows are visible now.
    int VisibleCount() const {
        // The menu counts as one window, so with the menu hidden and only test 5 visible the sum
        // is 0 + 1 = 1.
        int count = windows.MenuVisible ? 1 : 0;
        for (int n = 1; n <= TestCount; ++n)
            count += TestWindow(n) && TestWindow(n)->Visible ? 1 : 0;
        return count;
    }

    // Must stay above navigation: members are built in declaration order, and navigation is
    // constructed with this object.
    FakeWindows windows;
    Navigation navigation{windows, TestCatalogue()};
};

TEST_F(NavigationTest, StartShowsTheMenuAndBuildsNoTestWindow) {
    navigation.StartApplication();
    EXPECT_TRUE(windows.MenuVisible);
    EXPECT_EQ(navigation.Showing(), Navigation::MenuShown);
    for (int n = 1; n <= TestCount; ++n) EXPECT_EQ(navigation.TestWindowOf(n), nullptr);
}

TEST_F(NavigationTest, OpeningATestBuildsItsWindowInReadyAndHidesTheMenu) {
    navigation.StartApplication();
    navigation.OpenTest(4);
    // ASSERT rather than EXPECT, since the following lines would dereference a null window.
    ASSERT_NE(TestWindow(4), nullptr);
    EXPECT_TRUE(TestWindow(4)->Visible);
    EXPECT_FALSE(windows.MenuVisible);
    EXPECT_EQ(TestWindow(4)->Run.VisibleStep(), 1);
    EXPECT_EQ(TestWindow(4)->Run.Texts()[0], "");
    EXPECT_EQ(VisibleCount(), 1);
}

TEST_F(NavigationTest, ReturningResetsTheRunAndKeepsTheWindow) {
    navigation.StartApplication();
    navigation.OpenTest(3);
    // Moves the visible step to 2 and sets a choice, so the reset on return has something to undo.
    TestWindow(3)->Run.PressStep(1);
    TestWindow(3)->Run.ChooseOption(2);
    navigation.ReturnToMenu(3);
    navigation.OpenTest(7);

    ASSERT_NE(TestWindow(3), nullptr);
    ASSERT_NE(TestWindow(7), nullptr);
    EXPECT_TRUE(TestWindow(7)->Visible);
    EXPECT_FALSE(TestWindow(3)->Visible);
    EXPECT_FALSE(windows.MenuVisible);
    const TestRun& run3 = TestWindow(3)->Run;
    EXPECT_EQ(run3.VisibleStep(), 1);
    EXPECT_EQ(run3.ChosenOption(), 0);
    for (std::string_view text : run3.Texts()) EXPECT_EQ(text, BlankText);

    navigation.ReturnToMenu(7);
    FakeWindows::FakeTestWindow* first = TestWindow(3);
    navigation.OpenTest(3);
    EXPECT_EQ(TestWindow(3), first) << "the window is built once";
    // Opening test 3 a second time adds no third entry, which shows that its window was not loaded
    // again.
    EXPECT_EQ(windows.Log, (std::vector<std::string>{"load 3", "load 7"}));
}

TEST_F(NavigationTest, ExitEndsFromTheMenuWithHiddenTestWindows) {
    navigation.StartApplication();
    navigation.OpenTest(1);
    navigation.ReturnToMenu(1);
    navigation.OpenTest(10);
    navigation.ReturnToMenu(10);
    navigation.ExitApplication();
    EXPECT_TRUE(windows.Ended);
    EXPECT_EQ(navigation.Showing(), Navigation::Ended);
}

// Events that cannot come from the window on the screen change nothing,
// so exactly one window stays visible whatever arrives.
TEST_F(NavigationTest, EventsFromAWindowNotShownAreIgnored) {
    navigation.OpenTest(1);  // before start
    EXPECT_EQ(navigation.TestWindowOf(1), nullptr);
    navigation.StartApplication();
    navigation.ReturnToMenu(2);  // no test shown
    // 0 and 11 lie just outside the valid numbers 1 to 10.
    navigation.OpenTest(0);
    navigation.OpenTest(11);
    EXPECT_EQ(VisibleCount(), 1);
    EXPECT_TRUE(windows.MenuVisible);

    navigation.OpenTest(5);
    navigation.OpenTest(6);        // the menu is hidden
    navigation.ReturnToMenu(6);    // test 6 is not shown
    navigation.ExitApplication();  // exit is the menu's alone
    EXPECT_FALSE(windows.Ended);
    EXPECT_EQ(navigation.Showing(), 5);
    EXPECT_EQ(navigation.TestWindowOf(6), nullptr);
    EXPECT_EQ(VisibleCount(), 1);
}

}  // namespace
}  // namespace quiz
