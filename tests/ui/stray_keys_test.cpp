// Stray keys change nothing. A key held down on a command button presses it
// once, and its repeats and its release go nowhere, although the press moved
// the focus on (into the question box after a step, into the window a test
// button opens). A Space or Enter pressed again within the double-click time
// of such a press types nothing and presses nothing. Otherwise the boxes take
// what is typed: after the double-click time, or with another key between.
//
// The keys come as the window system hands them over: to the active window,
// each with its time, a held key as the X server repeats it (a release and a
// press marked as repeats, every 33 ms after half a second).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <ostream>
#include <string>

#include "tests/support/quiz_fixture.h"
#include "tests/support/timed_input.h"

namespace quiz::ui::testing {
namespace {

QString Prompt(int test, int question) {
    return forms::ToQString(TestCatalogue()[static_cast<std::size_t>(test - 1)]
                                .Questions[static_cast<std::size_t>(question - 1)]
                                .Prompt);
}

int Interval() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

std::string KeyName(Qt::Key key) {
    switch (key) {
        case Qt::Key_Space:
            return "Space";
        case Qt::Key_Return:
            return "Return";
        case Qt::Key_Enter:
            return "Enter";
        default:
            return "Key" + std::to_string(key);
    }
}

const auto PressingKeys = ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter);

// Test 2 at question 1, the focus on the step button shown, as a pupil at the
// keyboard has it before pressing on.
class StepKey : public WithProgramAndParam<Qt::Key> {
protected:
    void SetUp() override {
        StepTo(window, 1);
        Control(window, StepOrder.At(2).ButtonName).setFocus(Qt::TabFocusReason);
    }

    // One step taken: question 2 on display, the focus in the question box,
    // with nothing typed into it.
    void ExpectOneStep() {
        EXPECT_EQ(program.TestWindow(2).Run().VisibleStep(), 3);
        EXPECT_EQ(program.TestWindow(2).Run().Answered(), 1);
        EXPECT_EQ(Text(window, "Text1"), Prompt(2, 2));
        EXPECT_TRUE(Control(window, "Text1").hasFocus());
        EXPECT_EQ(program.Nav().Showing(), 2);
    }

    forms::Form& window = program.OpenActiveByClick(2);
    TimedKeys keys;
};

TEST_P(StepKey, HeldDownPressesOnceAndItsRepeatsGoNowhere) {
    keys.Hold(GetParam(), 0, 900);
    ExpectOneStep();
}

// On a busy machine the X server's repeats reach Qt as a release and a press
// that no longer arrive together; Qt hands them on unmarked, each pair with
// one timestamp, long after the double-click time.
TEST_P(StepKey, HeldDownOnABusyMachinePressesOnce) {
    keys.Press(GetParam(), 0);
    for (int repeat = 500; repeat < 2500; repeat += 33) {
        keys.Release(GetParam(), repeat);
        keys.Press(GetParam(), repeat);
    }
    keys.Release(GetParam(), 2500);
    ExpectOneStep();
}

TEST_P(StepKey, PressedAgainWithinTheDoubleClickTimeDoesNothing) {
    keys.Tap(GetParam(), 0);
    keys.Tap(GetParam(), Interval() - 100);
    ExpectOneStep();
}

// Space then Enter, or Enter then Space: either of the two keys that press.
TEST_P(StepKey, TheOtherPressingKeyWithinTheDoubleClickTimeDoesNothing) {
    keys.Tap(GetParam(), 0);
    keys.Tap(GetParam() == Qt::Key_Space ? Qt::Key_Return : Qt::Key_Space, Interval() / 2);
    ExpectOneStep();
}

// Held again within the double-click time: neither the press nor its
// repeats reach the box.
TEST_P(StepKey, HeldAgainWithinTheDoubleClickTimeDoesNothing) {
    keys.Tap(GetParam(), 0);
    keys.Hold(GetParam(), Interval() / 2, 900);
    ExpectOneStep();
}

// Past the double-click time of the press the key types into the box, as a
// key does in any box.
TEST_P(StepKey, PressedAgainAfterTheDoubleClickTimeTypesIntoTheBox) {
    keys.Tap(GetParam(), 0);
    const int pressedAt = GetParam() == Qt::Key_Space ? 60 : 0;  // the space bar presses on release
    keys.Tap(GetParam(), pressedAt + Interval() + 1);
    EXPECT_EQ(program.TestWindow(2).Run().VisibleStep(), 3);
    EXPECT_EQ(Text(window, "Text1"), (GetParam() == Qt::Key_Space ? " " : "\n") + Prompt(2, 2));
}

// Another key between is a pupil typing on, however fast.
TEST_P(StepKey, AfterAnotherKeyTypesIntoTheBox) {
    keys.Tap(GetParam(), 0);
    keys.Tap(Qt::Key_A, 100);
    keys.Tap(Qt::Key_Space, 200);
    EXPECT_EQ(Text(window, "Text1"), "a " + Prompt(2, 2));
}

INSTANTIATE_TEST_SUITE_P(Keys, StepKey, PressingKeys,
                         [](const auto& key) { return KeyName(key.param); });

// A test button of the menu pressed by a key: the window it opens has the
// keyboard, with the focus on its first control (the question box on test
// 10, "В главное меню" on test 1).
struct Opening {
    int Test;
    const char* FirstFocus;
};
void PrintTo(const Opening& row, std::ostream* os) {
    *os << "test" << row.Test;
}

class OpeningKey : public WithProgramAndParam<std::tuple<Opening, Qt::Key>> {
protected:
    void SetUp() override {
        Control(program.ActiveMenu(), "Command" + std::to_string(TestNumber()))
            .setFocus(Qt::TabFocusReason);
    }

    int TestNumber() const { return std::get<0>(GetParam()).Test; }
    Qt::Key Key() const { return std::get<1>(GetParam()); }

    // The test window open and active, as it opened: its first control has
    // the focus and its question box holds what the run put there.
    void ExpectOpenedAsItWas() {
        ASSERT_EQ(program.Nav().Showing(), TestNumber());
        forms::Form& test = program.TestWindow(TestNumber());
        WaitUntilActive(test);
        EXPECT_TRUE(Control(test, std::get<0>(GetParam()).FirstFocus).hasFocus());
        EXPECT_EQ(Text(test, "Text1"),
                  forms::ToQString(program.TestWindow(TestNumber()).Run().Texts()[0]));
        EXPECT_EQ(program.TestWindow(TestNumber()).Run().VisibleStep(), 1);
    }

    TimedKeys keys;
};

TEST_P(OpeningKey, HeldDownOpensTheTestAndItsRepeatsGoNowhere) {
    keys.Hold(Key(), 0, 900);
    ExpectOpenedAsItWas();
}

TEST_P(OpeningKey, PressedAgainWithinTheDoubleClickTimeDoesNothingInTheWindowOpened) {
    keys.Tap(Key(), 0);
    keys.Tap(Key(), Interval() - 100);
    ExpectOpenedAsItWas();
}

INSTANTIATE_TEST_SUITE_P(Menu, OpeningKey,
                         ::testing::Combine(::testing::Values(Opening{1, "Command12"},
                                                              Opening{10, "Text1"}),
                                            PressingKeys),
                         [](const auto& param) {
                             return "test" + std::to_string(std::get<0>(param.param).Test) + "_" +
                                    KeyName(std::get<1>(param.param));
                         });

// Keys as the accessibility bridge hands them on while a screen reader runs:
// copies posted to the window after the screen reader let them through, with
// no timestamp, at a pupil's pace.
void BridgeKey(Qt::Key key) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWindow* active = QGuiApplication::focusWindow();
        ASSERT_NE(active, nullptr) << "no window has the keyboard";
        QCoreApplication::postEvent(active, new QKeyEvent(type, key, Qt::NoModifier, TextOf(key)));
        Settle();
    }
    QTest::qWait(1000);  // the pupil hears what the key brought
}

// Back to the menu by Space on "В главное меню", and the same test taken
// again by Space on its button, which has the focus; then Enter on a step.
TEST_P(StepKey, EachPressThroughTheAccessibilityBridgePresses) {
    Control(window, "Command12").setFocus(Qt::TabFocusReason);
    BridgeKey(Qt::Key_Space);
    ASSERT_EQ(program.Nav().Showing(), 0);
    WaitUntilActive(program.Menu());
    Control(program.Menu(), "Command2").setFocus(Qt::TabFocusReason);
    BridgeKey(GetParam());
    ASSERT_EQ(program.Nav().Showing(), 2);
    WaitUntilActive(window);
    Control(window, "Command1").setFocus(Qt::TabFocusReason);
    BridgeKey(GetParam());
    EXPECT_EQ(program.TestWindow(2).Run().VisibleStep(), 2);
}

// A held Enter whose release went to no window of the program (the window
// manager took it): a later Enter past the double-click time is a key again.
using StrayKeys = WithProgram;
TEST_F(StrayKeys, AKeyPressedAnewAfterALostReleaseTypesAgain) {
    forms::Form& window = program.OpenActiveByClick(2);
    StepTo(window, 1);
    Control(window, StepOrder.At(2).ButtonName).setFocus(Qt::TabFocusReason);
    TimedKeys keys;
    keys.Press(Qt::Key_Return, 0);
    keys.Tap(Qt::Key_Return, Interval() + 1);
    EXPECT_EQ(Text(window, "Text1"), "\n" + Prompt(2, 2));
}

}  // namespace
}  // namespace quiz::ui::testing
