// Keys and clicks as the window system hands them over, each at its own time:
// for the tests of what a press is and what is stray. The focus they leave.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <Qt>

class QWindow;

namespace quiz::ui::testing {

class QuizFixture;

// Keys to the window that has the keyboard, at times in milliseconds from the
// keyboard's start; a held key repeats as the X server repeats it (a release
// and a press marked as repeats, every 33 ms after half a second).
class TimedKeys {
public:
    void Press(Qt::Key key, int time, bool repeat = false);
    void Release(Qt::Key key, int time, bool repeat = false);
    void Tap(Qt::Key key, int time);
    void Hold(Qt::Key key, int time, int held);

private:
    static constexpr unsigned long long Start = 1000;
};

// The left button at points of the screen, each event to the window on the
// screen at that moment, at times in milliseconds from the mouse's start; the
// clock of Qt Test moves past them.
class TimedMouse {
public:
    explicit TimedMouse(QuizFixture& program);
    void Press(QPoint global, int time);
    void Release(QPoint global, int time);
    // A quick double click, or one whose first click is held past the
    // double-click time: then Qt hands over the second as a press of its own.
    void DoubleClick(QPoint global, bool firstHeld);

private:
    void Send(QPoint global, int time, Qt::MouseButtons buttons, int type);
    QuizFixture& program_;
    int start_;
};

// The middle of where two controls overlap on the screen; controls that do
// not overlap fail the test.
QPoint Overlap(const QWidget& first, const QWidget& second);

// The objectName of the control with the keyboard focus ("nothing" with
// none), and the window it is in.
QString Focused();
const QWidget* FocusWindow();

// The text a key types into a box.
QString TextOf(Qt::Key key);

// One key event as the window system hands it to a window: spontaneous, at its
// own time in milliseconds.
void SendKeyEvent(QWindow& window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                  const QString& text, quint64 time, bool repeat = false);

}  // namespace quiz::ui::testing
