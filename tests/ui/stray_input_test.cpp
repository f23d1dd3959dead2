// The stray-input rule alone, without windows: sequences of events as the
// window system hands them to a window, each dropped or passed, with the
// presses the command buttons tell of between them. Each event carries its
// own timestamp and the moment the program's own clock reads as it arrives.
#include "forms/stray_input.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <ostream>
#include <string>
#include <vector>

namespace quiz::ui::testing {
namespace {

constexpr forms::DoubleClickLimits Desktop{400, 5};

class ClockedStrayInput : public forms::StrayInput {
public:
    ClockedStrayInput() : forms::StrayInput(Desktop) {}
    qint64 now = 0;

protected:
    qint64 Now() const override { return now; }
};

// One event, or a button telling of the press it took.
struct Input {
    enum Kind { Event, ButtonPressedByKey, ButtonClicked } What;
    QEvent::Type Type;
    int Key;  // or the x of a click
    quint64 Timestamp;
    qint64 Own;
    bool Repeat = false;
    bool Dropped = false;
};

// Keys and clicks, passed unless said otherwise.
Input KeyPress(int key, quint64 timestamp, qint64 own) {
    return {Input::Event, QEvent::KeyPress, key, timestamp, own};
}
Input KeyRelease(int key, quint64 timestamp, qint64 own) {
    return {Input::Event, QEvent::KeyRelease, key, timestamp, own};
}
Input Repeat(Input input) {
    input.Repeat = true;
    return input;
}
Input Dropped(Input input) {
    input.Dropped = true;
    return input;
}
Input Told(Input input) {
    input.What =
        input.Type == QEvent::MouseButtonRelease ? Input::ButtonClicked : Input::ButtonPressedByKey;
    return input;
}
Input MousePress(int x, quint64 timestamp, qint64 own) {
    return {Input::Event, QEvent::MouseButtonPress, x, timestamp, own};
}
Input MouseRelease(int x, quint64 timestamp, qint64 own) {
    return {Input::Event, QEvent::MouseButtonRelease, x, timestamp, own};
}

using Sequence = std::vector<Input>;

// Enter presses a button on its press; the space bar on its release.
Sequence EnterPresses(quint64 timestamp, qint64 own) {
    const Input press = KeyPress(Qt::Key_Return, timestamp, own);
    return {press, Told(press)};
}
Sequence SpacePresses(quint64 timestamp, qint64 own) {
    const Input release = KeyRelease(Qt::Key_Space, timestamp + 60, own + 60);
    return {KeyPress(Qt::Key_Space, timestamp, own), release, Told(release)};
}
// A click at x that pressed a button.
Sequence ClickPresses(int x, quint64 timestamp, qint64 own) {
    const Input release = MouseRelease(x, timestamp + 50, own + 50);
    return {MousePress(x, timestamp, own), release, Told(release)};
}
// A click at x that the rule drops whole.
Sequence ClickDropped(int x, quint64 timestamp, qint64 own) {
    return {Dropped(MousePress(x, timestamp, own)),
            Dropped(MouseRelease(x, timestamp + 50, own + 50))};
}
// The X server's repeats of a held key, every 33 ms from half a second on,
// each a release and a press of one timestamp; arriving apart on a busy
// machine, Qt cannot mark them as repeats.
Sequence HeldOn(int key, quint64 from, quint64 to, bool marked) {
    Sequence held;
    for (quint64 t = from + 500; t < to; t += 33) {
        Input release = Dropped(KeyRelease(key, t, static_cast<qint64>(t)));
        Input press = Dropped(KeyPress(key, t, static_cast<qint64>(t)));
        held.push_back(marked ? Repeat(release) : release);
        held.push_back(marked ? Repeat(press) : press);
    }
    held.push_back(Dropped(KeyRelease(key, to, static_cast<qint64>(to))));
    return held;
}

Sequence Then(Sequence first, const Sequence& next) {
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

struct Case {
    const char* What;
    Sequence Inputs;
};
void PrintTo(const Case& row, std::ostream* os) {
    *os << row.What;
}

class StrayInputRule : public ::testing::TestWithParam<Case> {};

TEST_P(StrayInputRule, DropsOnlyWhatThePupilDidNotMean) {
    ClockedStrayInput rule;
    int step = 0;
    for (const Input& input : GetParam().Inputs) {
        ++step;
        rule.now = input.Own;
        const QPointF at(input.Key, 10);
        if (input.What == Input::ButtonPressedByKey) {
            QKeyEvent event(input.Type, input.Key, Qt::NoModifier, QString(), input.Repeat);
            event.setTimestamp(input.Timestamp);
            rule.ButtonPressedByKey(event);
            continue;
        }
        if (input.What == Input::ButtonClicked) {
            QMouseEvent event(input.Type, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            event.setTimestamp(input.Timestamp);
            rule.ButtonClicked(event);
            continue;
        }
        const bool mouse =
            input.Type == QEvent::MouseButtonPress || input.Type == QEvent::MouseButtonRelease;
        bool dropped = false;
        if (mouse) {
            const bool press = input.Type == QEvent::MouseButtonPress;
            QMouseEvent event(input.Type, at, at, Qt::LeftButton,
                              press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            event.setTimestamp(input.Timestamp);
            dropped = rule.Drops(event);
        } else {
            QKeyEvent event(input.Type, input.Key, Qt::NoModifier, QString(), input.Repeat);
            event.setTimestamp(input.Timestamp);
            dropped = rule.Drops(event);
        }
        EXPECT_EQ(dropped, input.Dropped) << "input " << step;
    }
}

constexpr int A = Qt::Key_A, Space = Qt::Key_Space, Enter = Qt::Key_Return;
constexpr quint64 T = 100'000;  // the X server's clock when the pupil starts
constexpr qint64 O = 5'000;     // the program's own clock then

INSTANTIATE_TEST_SUITE_P(
    Sequences, StrayInputRule,
    ::testing::Values(
        Case{"Enter held on a button: its marked repeats and its release dropped",
             Then(EnterPresses(T, O), HeldOn(Enter, T, T + 900, true))},
        Case{"Enter held on a busy machine: repeats that Qt could not mark dropped, long "
             "past the double-click time",
             Then(EnterPresses(T, O), HeldOn(Enter, T, T + 3000, false))},
        Case{"the space bar held past its press, on a busy machine",
             Then(Sequence{KeyPress(Space, T, O), KeyRelease(Space, T + 520, O + 520),
                           Told(KeyRelease(Space, T + 520, O + 520)),
                           Dropped(KeyPress(Space, T + 520, O + 520))},
                  HeldOn(Space, T + 53, T + 1500, false))},
        Case{"two Spaces 120 ms apart: one press",
             Then(SpacePresses(T, O), {Dropped(KeyPress(Space, T + 180, O + 180)),
                                       Dropped(KeyRelease(Space, T + 240, O + 240))})},
        Case{"Space, Enter and Space again, each within the double-click time of the one "
             "before: one press",
             Then(SpacePresses(T, O), {Dropped(KeyPress(Enter, T + 300, O + 300)),
                                       Dropped(KeyRelease(Enter, T + 360, O + 360)),
                                       Dropped(KeyPress(Space, T + 600, O + 600)),
                                       Dropped(KeyRelease(Space, T + 660, O + 660))})},
        Case{"Space again past the double-click time: a press",
             Then(SpacePresses(T, O), {KeyPress(Space, T + 500, O + 500)})},
        Case{"keys re-sent by the accessibility bridge, with no timestamp, five seconds "
             "apart: each a press",
             {KeyPress(Space, 0, O), KeyRelease(Space, 0, O + 60),
              Told(KeyRelease(Space, 0, O + 60)), KeyPress(Space, 0, O + 5000),
              KeyRelease(Space, 0, O + 5060), Told(KeyRelease(Space, 0, O + 5060)),
              KeyPress(Enter, 0, O + 10000)}},
        Case{"keys re-sent by the bridge 120 ms apart: one press",
             {KeyPress(Space, 0, O), KeyRelease(Space, 0, O + 60),
              Told(KeyRelease(Space, 0, O + 60)), Dropped(KeyPress(Space, 0, O + 180)),
              Dropped(KeyRelease(Space, 0, O + 240))}},
        Case{"a timestamp that runs backwards: a press",
             Then(SpacePresses(T, O), {KeyPress(Space, T - 5000, O + 100)})},
        Case{"a busy machine hands over two Spaces a second apart at once: two presses",
             Then(SpacePresses(T, O), {KeyPress(Space, T + 1000, O + 61)})},
        Case{"another key between: typed on",
             Then(SpacePresses(T, O),
                  {KeyPress(A, T + 100, O + 100), KeyRelease(A, T + 160, O + 160),
                   KeyPress(Space, T + 200, O + 200)})},
        Case{"a click between: the key after it is meant",
             Then(SpacePresses(T, O),
                  {MousePress(300, T + 100, O + 100), MouseRelease(300, T + 150, O + 150),
                   KeyPress(Space, T + 200, O + 200)})},
        Case{"the release of the pressing key lost: a later press of it is a key again",
             Then(EnterPresses(T, O), {KeyPress(Enter, T + 401, O + 401)})},
        Case{"a double click on a button: the second click dropped",
             Then(ClickPresses(10, T, O), ClickDropped(10, T + 150, O + 150))},
        Case{"three clicks 150 ms apart: one press",
             Then(ClickPresses(10, T, O),
                  Then(ClickDropped(10, T + 150, O + 150), ClickDropped(12, T + 300, O + 300)))},
        Case{"five clicks, each close to the one before: one press",
             Then(ClickPresses(10, T, O), Then(ClickDropped(13, T + 300, O + 300),
                                               Then(ClickDropped(16, T + 600, O + 600),
                                                    Then(ClickDropped(19, T + 900, O + 900),
                                                         ClickDropped(22, T + 1200, O + 1200)))))},
        Case{"a click past the double-click time of the one before: a press",
             Then(ClickPresses(10, T, O),
                  Then(ClickDropped(10, T + 150, O + 150), {MousePress(10, T + 651, O + 651)}))},
        Case{"a click farther than the double-click distance: a press",
             Then(ClickPresses(10, T, O), {MousePress(16, T + 150, O + 150)})},
        // On the boundaries, as Qt and GTK make a double click: the second press
        // strictly within the time, and at most the distance away along each axis.
        Case{"a click exactly the double-click time after the release before: a press",
             Then(ClickPresses(10, T, O), {MousePress(10, T + 450, O + 450)})},
        Case{"exactly the double-click time by the timestamps, sooner on the program's "
             "clock: a press",
             Then(ClickPresses(10, T, O), {MousePress(10, T + 450, O + 200)})},
        Case{"exactly the double-click time on the program's clock, sooner by the "
             "timestamps: a press",
             Then(ClickPresses(10, T, O), {MousePress(10, T + 200, O + 450)})},
        Case{"a click exactly the double-click distance away: dropped",
             Then(ClickPresses(10, T, O), ClickDropped(15, T + 150, O + 150))},
        Case{"Space again exactly the double-click time after its press: a press",
             Then(SpacePresses(T, O), {KeyPress(Space, T + 460, O + 460)})},
        Case{"a click after one that pressed nothing: a press",
             {MousePress(10, T, O), MouseRelease(10, T + 50, O + 50),
              MousePress(10, T + 150, O + 150)}}),
    [](const auto& row) { return "Case" + std::to_string(row.index); });

}  // namespace
}  // namespace quiz::ui::testing
