// Random pupils on the real windows: seeded sequences of clicks at random
// points, double clicks, Tab and Shift+Tab, arrow keys, space, typing into the
// focused box and title-bar closes, across the menu and all ten test windows.
// After every event: exactly one window on the screen, the one navigation
// names; every built test window shows its run's fields, except that a box the
// pupil typed into keeps the typed text until an operation writes that box;
// and the event did what it landed on says it should. The program ends only
// through "выход" or the menu's close.
//
// QUIZ_RANDOM_SCALE=<n> runs n times as many sequences; QUIZ_RANDOM_SEED=<s>
// runs only the sequence with seed s (the seed a failure reports).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/navigation.h"
#include "core/run.h"
#include "tests/support/quiz_fixture.h"
#include "tests/support/random_scale.h"
#include "tests/support/step_position.h"
#include "tests/support/timed_input.h"

namespace quiz::reliability {
namespace {

using namespace ui::testing;
using forms::ToQString;

constexpr int Blocks = 4;  // separate cases, so that ctest spreads them over the cores
constexpr int SequencesPerBlock = 16;
constexpr int SequenceLength = 300;
constexpr std::size_t LogShown = 40;  // events before a failure that the report lists

std::optional<std::uint32_t> OnlySeed() {
    const char* text = std::getenv("QUIZ_RANDOM_SEED");
    if (text == nullptr || *text == '\0') return std::nullopt;
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

enum class Act {
    AimedClick,
    StepClick,
    RandomClick,
    DoubleClick,
    Tab,
    BackTab,
    Arrow,
    Space,
    Type,
    Close
};

struct WeightedAct {
    Act Kind;
    int Weight;
};
constexpr std::array Acts{
    WeightedAct{Act::AimedClick, 30},  WeightedAct{Act::StepClick, 15},
    WeightedAct{Act::RandomClick, 12}, WeightedAct{Act::DoubleClick, 10},
    WeightedAct{Act::Tab, 8},          WeightedAct{Act::BackTab, 5},
    WeightedAct{Act::Arrow, 8},        WeightedAct{Act::Space, 10},
    WeightedAct{Act::Type, 8},         WeightedAct{Act::Close, 1},
};

constexpr std::array<Qt::Key, 4> Arrows{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
// What pupils type: Cyrillic with ё, spaces, digits, markup and quotes.
constexpr std::array<std::string_view, 8> Typings{"Жёлтый", "ответ 3", "42",       "Из10",
                                                  " ",      "ё",       "<b>&amp;", "\"Да\""};

// The controls a pupil can aim at, on either kind of window.
constexpr std::array<std::string_view, 24> Targets{
    "Command1", "Command2", "Command3", "Command4",  "Command5",  "Command6",
    "Command7", "Command8", "Command9", "Command10", "Command11", "Command12",
    "Text1",    "Text2",    "Text3",    "Text4",     "Text5",     "Option1",
    "Option2",  "Option3",  "Option4",  "Frame1",    "Label1",    "Image1"};

// What an event should do, judged from what it lands on before it happens.
struct Outcome {
    enum Effect { Nothing, Step, Result, Choose, AnyChoice, ToMenu, Open, Exit };
    Effect Kind = Nothing;
    int N = 0;  // the option for Choose, the test for Open
};

const char* KindName(Outcome::Effect kind) {
    constexpr std::array<const char*, 8> Names{"nothing",    "step",    "result", "choose",
                                               "any choice", "to menu", "open",   "exit"};
    return Names[static_cast<std::size_t>(kind)];
}

// The number at the end of a control's name: 12 for "Command12".
int NumberOf(const QWidget* control) {
    const QString name = control->objectName();
    qsizetype digits = name.size();
    while (digits > 0 && name[digits - 1].isDigit()) --digits;
    return name.mid(digits).toInt();
}

struct RunFields {
    int Answered, Correct, Chosen, Step;
    std::array<QString, TestRun::TextCount> Texts;
    bool operator==(const RunFields&) const = default;
};

RunFields FieldsOf(const TestRun& run) {
    RunFields fields{run.Answered(), run.Correct(), run.ChosenOption(), run.VisibleStep(), {}};
    for (std::size_t i = 0; i < fields.Texts.size(); ++i)
        fields.Texts[i] = forms::ToQString(run.Texts()[i]);
    return fields;
}

bool IsReady(const RunFields& fields) {
    return fields.Answered == 0 && fields.Correct == 0 && fields.Chosen == 0 && fields.Step == 1;
}

std::string Describe(const QString& text) {
    return '"' + text.toStdString() + '"';
}

class RandomPupil {
public:
    explicit RandomPupil(std::uint32_t seed) : random_(seed) {}

    // One sequence of events; stops at the end of the program or at the first
    // event that breaks a rule, and then reports the events that led there.
    bool Run(int length) {
        if (!CheckWindows()) return false;
        for (int event = 0; event < length && program_.Nav().Showing() != Navigation::Ended;
             ++event) {
            if (!Perform(PickAct())) {
                ADD_FAILURE() << "after event " << event + 1 << "; the events before:\n"
                              << LogTail();
                return false;
            }
        }
        return true;
    }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    Act PickAct() {
        int total = 0;
        for (const WeightedAct& act : Acts) total += act.Weight;
        int pick = Uniform(0, total - 1);
        for (const WeightedAct& act : Acts) {
            if (pick < act.Weight) return act.Kind;
            pick -= act.Weight;
        }
        return Act::AimedClick;
    }

    forms::Form& Window() { return *program_.WindowOnScreen(); }
    int ShowingTest() const { return const_cast<QuizFixture&>(program_).Nav().Showing(); }

    // The visible step button of the test on the screen; on the menu, a test button.
    const QWidget* StepTarget() {
        const int showing = ShowingTest();
        if (showing == Navigation::MenuShown)
            return &Control(Window(), "Command" + std::to_string(Uniform(1, TestCount)));
        return &Control(Window(), StepButtonAt(program_.TestWindow(showing).Run().VisibleStep()));
    }

    // A random visible control of the window on the screen.
    const QWidget* AnyTarget() {
        std::vector<const QWidget*> visible;
        for (std::string_view name : Targets)
            if (const auto* target = Window().findChild<QWidget*>(forms::ToQString(name));
                target && target->isVisible())
                visible.push_back(target);
        return visible[static_cast<std::size_t>(Uniform(0, static_cast<int>(visible.size()) - 1))];
    }

    // A point of the window on the screen: inside the control given, or anywhere.
    QPoint PickPoint(const QWidget* target) {
        forms::Form& window = Window();
        QRect area = window.rect();
        if (target) area = QRect(target->mapTo(&window, QPoint(0, 0)), target->size());
        QPoint point(Uniform(area.left(), area.right()), Uniform(area.top(), area.bottom()));
        // Qt Test reads (0, 0) as "the middle of the window".
        if (point.isNull()) point = {1, 1};
        return point;
    }

    Outcome ButtonOutcome(const QWidget* button) const {
        const int number = NumberOf(button);
        if (ShowingTest() == Navigation::MenuShown)
            return number == 11 ? Outcome{Outcome::Exit} : Outcome{Outcome::Open, number};
        if (number == 12) return {Outcome::ToMenu};
        return {testing_support::StepPositionOf(button->objectName().toStdString()) ==
                        StepOrderTable::ResultPosition
                    ? Outcome::Result
                    : Outcome::Step};
    }

    // What a press on a control does. The second click of a double
    // click whose first click pressed a command button does nothing, wherever
    // it lands: also when the first click hid its button (a step, or a button
    // that swaps the windows) and the second lands on another one (see
    // DoubleClickOnAnotherButton below), or on an option button.
    Outcome ClickOutcome(const QWidget* hit, const QWidget* firstHit) const {
        if (qobject_cast<const QPushButton*>(firstHit)) return {};
        if (qobject_cast<const QPushButton*>(hit)) return ButtonOutcome(hit);
        // An option button takes a click anywhere in its rectangle.
        if (qobject_cast<const QRadioButton*>(hit)) return {Outcome::Choose, NumberOf(hit)};
        return {};
    }

    // A click of the mouse at a point of the window on the screen; the second
    // click of a double click when firstHit names what the first one hit.
    Outcome Click(QPoint point, const QWidget* firstHit = nullptr) {
        forms::Form& window = Window();
        QWidget* hit = window.childAt(point);
        if (!hit) hit = &window;
        const Outcome outcome = ClickOutcome(hit, firstHit);
        Log(std::string(firstHit ? "second click" : "click") + " at (" + std::to_string(point.x()) +
            "," + std::to_string(point.y()) + ") on " + hit->objectName().toStdString());
        buttonSpaceAt_.reset();  // a Space after a click is meant
        if (firstHit) QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);
        lastHit_ = hit;
        return outcome;
    }

    // The next key comes as soon or as late as the pupil likes: from a quick
    // repeat to a pause of twice the double-click time.
    void NextKeyTime() {
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        keyTime_ += static_cast<quint64>(Uniform(20, 2 * interval));
    }

    // Whether a Space now comes within the double-click time of the Space that
    // last pressed a button, with no other key or click between: it is part of
    // that press and does nothing (the stray keys have tests of their own).
    bool SpaceIsStray() const {
        const auto interval =
            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        return buttonSpaceAt_ && keyTime_ - *buttonSpaceAt_ < interval;
    }

    // A key other than Space pressed and released, as the window system hands
    // it to the window.
    void Key(forms::Form& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {}) {
        NextKeyTime();
        buttonSpaceAt_.reset();
        Send(window, key, modifiers, text);
    }

    void Send(forms::Form& window, Qt::Key key, Qt::KeyboardModifiers modifiers,
              const QString& text) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            SendKeyEvent(*window.windowHandle(), type, key, modifiers, text, keyTime_);
    }

    bool Perform(Act act) {
        const Before before = Capture();
        forms::Form& window = Window();
        QWidget* focus = window.focusWidget();
        const auto* box = qobject_cast<const QPlainTextEdit*>(focus);
        std::optional<QString> typed;
        Outcome outcome;
        switch (act) {
            case Act::AimedClick:
                outcome = Click(PickPoint(AnyTarget()));
                break;
            case Act::StepClick:
                outcome = Click(PickPoint(StepTarget()));
                break;
            case Act::RandomClick:
                outcome = Click(PickPoint(nullptr));
                break;
            case Act::DoubleClick: {
                const QPoint global = window.mapToGlobal(PickPoint(AnyTarget()));
                outcome = Click(window.mapFromGlobal(global));
                if (!Check(before, outcome, {}, nullptr)) return false;
                if (program_.Nav().Showing() == Navigation::Ended) return true;
                // The second click lands on whatever window is now under the pointer.
                const QWidget* firstHit = lastHit_;
                const QPoint second = Window().mapFromGlobal(global);
                if (!Window().rect().contains(second) || second.isNull()) return true;
                const Before between = Capture();
                return Check(between, Click(second, firstHit), {}, nullptr);
            }
            case Act::Tab:
            case Act::BackTab:
                Log(std::string(act == Act::Tab ? "Tab" : "Shift+Tab") + Focus(focus));
                Key(window, act == Act::Tab ? Qt::Key_Tab : Qt::Key_Backtab,
                    act == Act::Tab ? Qt::NoModifier : Qt::ShiftModifier);
                break;
            case Act::Arrow: {
                const Qt::Key key = Arrows[static_cast<std::size_t>(Uniform(0, 3))];
                Log("arrow " + std::to_string(key - Qt::Key_Left) + Focus(focus));
                if (qobject_cast<const QRadioButton*>(focus)) outcome = {Outcome::AnyChoice};
                Key(window, key);
                break;
            }
            case Act::Space:
                NextKeyTime();
                if (SpaceIsStray()) {
                    Log("space within the double-click time of a press" + Focus(focus));
                    buttonSpaceAt_ = keyTime_;
                } else {
                    Log("space" + Focus(focus));
                    if (qobject_cast<const QPushButton*>(focus)) outcome = ButtonOutcome(focus);
                    if (qobject_cast<const QRadioButton*>(focus))
                        outcome = {Outcome::Choose, NumberOf(focus)};
                    if (box) typed = " ";
                    buttonSpaceAt_.reset();
                    if (qobject_cast<const QPushButton*>(focus)) buttonSpaceAt_ = keyTime_;
                }
                Send(window, Qt::Key_Space, Qt::NoModifier, " ");
                break;
            case Act::Type: {
                // A pupil clicks into a box before typing; the menu has none.
                if (ShowingTest() == Navigation::MenuShown) return true;
                if (!box) {
                    const QWidget* target =
                        &Control(window, "Text" + std::to_string(Uniform(1, TestRun::TextCount)));
                    const QRect area(target->mapTo(&window, QPoint(0, 0)), target->size());
                    if (!Check(before, Click(area.center()), {}, nullptr)) return false;
                    return Perform(Act::Type);
                }
                const QString text = forms::ToQString(
                    Typings[static_cast<std::size_t>(Uniform(0, Typings.size() - 1))]);
                Log("type " + Describe(text) + Focus(focus));
                if (box) typed = text;
                for (const QChar letter : text)
                    Key(window, static_cast<Qt::Key>(letter.toUpper().unicode()), Qt::NoModifier,
                        QString(letter));
                break;
            }
            case Act::Close:
                Log("close " + window.objectName().toStdString());
                outcome = {ShowingTest() == Navigation::MenuShown ? Outcome::Exit
                                                                  : Outcome::ToMenu};
                window.close();
                break;
        }
        return Check(before, outcome, typed, box);
    }

    struct Before {
        int Showing;
        RunFields Fields;  // of the test on the screen; unused on the menu
    };

    Before Capture() {
        const int showing = program_.Nav().Showing();
        return {showing, showing >= 1 ? FieldsOf(program_.TestWindow(showing).Run()) : RunFields{}};
    }

    static std::string Focus(const QWidget* focus) {
        return " (focus " + (focus ? focus->objectName().toStdString() : std::string("none")) + ")";
    }

    // The effect of one event against what it landed on, then the windows.
    bool Check(const Before& before, Outcome outcome, const std::optional<QString>& typed,
               const QPlainTextEdit* box) {
        const int showing = program_.Nav().Showing();
        if (outcome.Kind == Outcome::Exit) {
            if (showing == Navigation::Ended) return true;
            ADD_FAILURE() << "the program should have ended; showing " << showing;
            return false;
        }
        const int expectedShowing = outcome.Kind == Outcome::ToMenu ? Navigation::MenuShown
                                    : outcome.Kind == Outcome::Open ? outcome.N
                                                                    : before.Showing;
        if (showing != expectedShowing) {
            ADD_FAILURE() << "showing " << showing << ", expected " << expectedShowing << " ("
                          << KindName(outcome.Kind) << ")";
            return false;
        }
        if (!CheckRun(before, outcome)) return false;
        Forget(before.Showing, outcome.Kind);
        if (typed && box) {
            const QString now = box->toPlainText();
            if (!now.contains(*typed)) {
                ADD_FAILURE() << box->objectName().toStdString() << " holds " << Describe(now)
                              << " after typing " << Describe(*typed);
                return false;
            }
            TypedText(showing, NumberOf(box)) = now;
        }
        return CheckWindows();
    }

    // The run of the test the event happened on (or opened) changed as the event says.
    bool CheckRun(const Before& before, Outcome outcome) {
        const int test = outcome.Kind == Outcome::Open ? outcome.N
                         : before.Showing >= 1         ? before.Showing
                                                       : 0;
        if (test == 0) return true;
        const RunFields after = FieldsOf(program_.TestWindow(test).Run());
        RunFields expected = before.Fields;
        switch (outcome.Kind) {
            case Outcome::Nothing:
                break;
            case Outcome::Step:
                if (after.Step != before.Fields.Step + 1 ||
                    after.Answered != before.Fields.Answered + (before.Fields.Step >= 2 ? 1 : 0) ||
                    after.Chosen != (before.Fields.Step >= 2 ? 0 : before.Fields.Chosen)) {
                    ADD_FAILURE() << "a step press from step " << before.Fields.Step
                                  << " left step " << after.Step << ", answered " << after.Answered
                                  << ", chosen " << after.Chosen;
                    return false;
                }
                return true;
            case Outcome::Result:
                // A further press after the result changes nothing but rewrites the box.
                if (before.Fields.Answered == QuestionCount) break;
                expected.Answered = before.Fields.Answered + 1;
                expected.Correct = after.Correct;
                expected.Texts[0] = after.Texts[0];
                break;
            case Outcome::Choose:
                expected.Chosen = outcome.N;
                break;
            case Outcome::AnyChoice:
                expected.Chosen = after.Chosen;
                break;
            case Outcome::ToMenu:
            case Outcome::Open:
                if (!IsReady(after)) {
                    ADD_FAILURE() << "test " << test << " is not in Ready: step " << after.Step
                                  << ", answered " << after.Answered;
                    return false;
                }
                return true;
            case Outcome::Exit:
                return true;
        }
        if (after == expected) return true;
        ADD_FAILURE() << "test " << test << " after " << KindName(outcome.Kind) << " " << outcome.N
                      << ": step " << after.Step << " (was " << before.Fields.Step << "), answered "
                      << after.Answered << " (was " << before.Fields.Answered << "), chosen "
                      << after.Chosen << " (was " << before.Fields.Chosen << ")"
                      << ", question " << Describe(after.Texts[0]);
        return false;
    }

    std::optional<QString>& TypedText(int test, int box) {
        return typed_[static_cast<std::size_t>(test - 1)][static_cast<std::size_t>(box - 1)];
    }

    // The boxes an operation writes lose what was typed into them.
    void Forget(int test, Outcome::Effect kind) {
        if (test < 1) return;
        if (kind == Outcome::Step || kind == Outcome::ToMenu)
            for (int box = 1; box <= TestRun::TextCount; ++box) TypedText(test, box).reset();
        if (kind == Outcome::Result) TypedText(test, 1).reset();
    }

    // One window on the screen, the one navigation names; each built test
    // window shows its run (or the typed text) and exactly its visible step.
    bool CheckWindows() {
        forms::Form* showing = program_.WindowOnScreen();
        if (!showing) {
            ADD_FAILURE() << "the program ended";
            return false;
        }
        if (static_cast<int>(program_.VisibleWindows().size()) != 1 || !showing->isVisible()) {
            ADD_FAILURE() << static_cast<int>(program_.VisibleWindows().size())
                          << " windows visible; " << showing->objectName().toStdString()
                          << (showing->isVisible() ? " is" : " is not") << " among them";
            return false;
        }
        for (int test = 1; test <= TestCount; ++test) {
            if (program_.Nav().TestWindowOf(test) &&
                !CheckTestWindow(test, program_.TestWindow(test)))
                return false;
        }
        // As a window manager does, the window that appeared becomes the active
        // one; arrow keys among the option buttons work only there.
        if (QApplication::activeWindow() != showing) {
            showing->activateWindow();
            QCoreApplication::processEvents();
        }
        return true;
    }

    bool CheckTestWindow(int test, ui::TestWindowForm& form) {
        const TestRun& run = form.Run();
        forms::Form& window = form;
        std::ostringstream faults;
        for (int box = 1; box <= TestRun::TextCount; ++box) {
            const std::string name = "Text" + std::to_string(box);
            const QString expected = TypedText(test, box).value_or(
                forms::ToQString(run.Texts()[static_cast<std::size_t>(box - 1)]));
            if (Text(window, name) != expected)
                faults << name << " shows " << Describe(Text(window, name)) << ", expected "
                       << Describe(expected) << "; ";
        }
        for (int option = 1; option <= AnswerCount; ++option) {
            const std::string name = "Option" + std::to_string(option);
            if (Value(window, name) != (run.ChosenOption() == option))
                faults << name << " is " << Value(window, name) << " with chosen option "
                       << run.ChosenOption() << "; ";
        }
        for (const Step& step : StepOrder.Steps) {
            const bool shown = !Control(window, step.ButtonName).isHidden();
            if (shown != (step.Position == run.VisibleStep()))
                faults << step.ButtonName << (shown ? " shown" : " hidden") << " at visible step "
                       << run.VisibleStep() << "; ";
        }
        if (Control(window, "Command12").isHidden()) faults << "Command12 hidden; ";
        if (faults.str().empty()) return true;
        ADD_FAILURE() << "test window " << test << ": " << faults.str();
        return false;
    }

    void Log(std::string event) {
        log_.push_back(program_.WindowOnScreen()->objectName().toStdString() + ": " +
                       std::move(event));
    }

    std::string LogTail() const {
        std::string tail;
        const std::size_t first = log_.size() > LogShown ? log_.size() - LogShown : 0;
        for (std::size_t i = first; i < log_.size(); ++i)
            tail += "  " + std::to_string(i + 1) + ". " + log_[i] + '\n';
        return tail;
    }

    QuizFixture program_;
    std::mt19937 random_;
    quint64 keyTime_ = 0;
    std::optional<quint64> buttonSpaceAt_;  // when a Space last pressed a button
    const QWidget* lastHit_ = nullptr;      // what the last click landed on
    // Text typed into a box, by test and box, until an operation writes that box.
    std::array<std::array<std::optional<QString>, TestRun::TextCount>, TestCount> typed_;
    std::vector<std::string> log_;
};

class RandomPupilsOnWidgets : public testing::TestWithParam<int> {};

TEST_P(RandomPupilsOnWidgets, KeepEveryWindowTrueToItsRun) {
    const int scale = testing_support::RandomScale();
    ASSERT_NE(scale, 0) << "QUIZ_RANDOM_SCALE must be a whole number from 1 to 1000000";
    std::vector<std::uint32_t> seeds;
    if (const auto only = OnlySeed()) {
        if (GetParam() != 0) GTEST_SKIP() << "QUIZ_RANDOM_SEED runs in block 0";
        seeds.push_back(*only);
    } else {
        for (int i = 0; i < SequencesPerBlock * scale; ++i)
            seeds.push_back(static_cast<std::uint32_t>(GetParam() * 10'000'000 + i + 1));
    }
    int failedSequences = 0;
    for (const std::uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed) +
                     " (rerun with QUIZ_RANDOM_SEED=" + std::to_string(seed) + ")");
        if (!RandomPupil(seed).Run(SequenceLength)) ++failedSequences;
        if (failedSequences >= 3) break;  // enough to reproduce; keep the report short
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, RandomPupilsOnWidgets, testing::Range(0, Blocks));

// A double click on a button that hides itself: its second click lands on what
// is now under the pointer. Neighbouring step buttons overlap; and the menu
// and the test windows stand almost on top of each other, so "В главное меню"
// lies over the menu's button of test 10, and that button over "В главное меню".
// A double click should be one press wherever its second click lands.
class DoubleClickOnAnotherButton : public WithProgram {
protected:
    // Double-clicks the middle of where the two controls overlap on the screen.
    void DoubleClick(QWidget* first, const QWidget* under) {
        const QRect overlap =
            QRect(first->mapToGlobal(QPoint(0, 0)), first->size())
                .intersected(QRect(under->mapToGlobal(QPoint(0, 0)), under->size()));
        ASSERT_FALSE(overlap.isEmpty());
        const QPoint global = overlap.center();
        QWindow* window = first->window()->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(global));
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QWindow* now = program.WindowOnScreen()->windowHandle();
        QTest::mouseClick(now, Qt::LeftButton, {}, now->mapFromGlobal(global));
    }
};

TEST_F(DoubleClickOnAnotherButton, AStepIsOnePress) {
    ui::TestWindowForm& test = program.OpenByPress(1);
    DoubleClick(&Control(test, "Command1"), &Control(test, "Command2"));
    EXPECT_EQ(test.Run().VisibleStep(), 2);
    QTest::mouseClick(&Control(test, "Command2"),
                      Qt::LeftButton);  // a later click presses
    EXPECT_EQ(test.Run().VisibleStep(), 3);
}

TEST_F(DoubleClickOnAnotherButton, BackToMenuIsOnePress) {
    ui::TestWindowForm& test = program.OpenByPress(6);
    DoubleClick(&Control(test, "Command12"), &Control(program.Menu(), "Command10"));
    EXPECT_EQ(program.Nav().Showing(), Navigation::MenuShown);
}

TEST_F(DoubleClickOnAnotherButton, OpeningATestIsOnePress) {
    program.OpenByPress(10);
    program.Press("Command12");
    DoubleClick(&Control(program.Menu(), "Command10"),
                &Control(program.TestWindow(10), "Command12"));
    EXPECT_EQ(program.Nav().Showing(), 10);
}

// The end the random pupils observe through navigation is the end of the event
// loop: "выход" makes exec() return 0, and leaving tests before it does not.
TEST(ProgramEnd, OnlyTheExitButtonEndsTheEventLoop) {
    QuizFixture program;
    bool pressedExit = false;
    QWidget* context = &program.Menu();  // timers die with the windows
    QTimer::singleShot(0, context, [&] {
        program.OpenByPress(4);
        program.WindowOnScreen()->close();  // the title bar's close leaves the test
        program.OpenByPress(2);
        program.Press("Command12");
        QTimer::singleShot(20, context, [&] {
            pressedExit = true;
            program.Press("Command11");
        });
    });
    // A guard, so that a loop that never ends fails instead of hanging.
    QTimer::singleShot(10'000, context, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(pressedExit);
    EXPECT_EQ(program.Nav().Showing(), Navigation::Ended);
}

}  // namespace
}  // namespace quiz::reliability
