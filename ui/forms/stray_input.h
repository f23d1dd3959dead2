// The input a pupil did not mean, dropped before it reaches a control: one
// press per intent, however long a key is held, however busy the machine and
// however many times the mouse is clicked.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>

#include "forms/double_click_limits.h"

class QInputEvent;
class QKeyEvent;
class QMouseEvent;

namespace quiz::forms {

// An event filter on the window-system window of every form of the program,
// made once and handed to each form. It drops, before Qt gives the focus for
// a press or hands a key to the control with the focus:
// - the repeats and the release of the key that pressed a command button,
//   for as long as it is held (the focus has moved on, often into a box), also
//   where the machine was too busy for Qt to tell an auto-repeat from a key
//   released and pressed again;
// - a Space or Enter pressed again within the double-click time of that
//   press with no other key or click between, with its own repeats and
//   release: one press however many come;
// - a click within the double-click time and distance of the click before it,
//   when that click pressed a command button or was itself dropped, with the
//   double-click event Qt makes of it: a burst of clicks is one press.
// "Within" the double-click time is strictly sooner, and within the distance
// at most that far along each axis, as Qt, GTK and Windows judge a double
// click. Times are judged on two clocks, the events' own timestamps and the
// program's own clock, and a press is dropped as too soon only when both say
// so: the accessibility bridge re-sends keys with no timestamp (Qt 6.4 copies
// them without it), and a busy machine delivers presses long apart at one
// moment; a timestamp that runs backwards tells nothing. Another key between,
// or a later press, passes and types as usual. A dropped press is dropped
// whole, before Qt gives the focus for it, so it neither presses nor focuses
// anything, an option button included. One filter serves all the windows of a
// program, so a key or click in one window and what follows in the window it
// opened are judged together.
class StrayInput : public QObject {
    Q_OBJECT

public:
    // The double-click time and distance the desktop goes by.
    explicit StrayInput(DoubleClickLimits doubleClick, QObject* parent = nullptr);

    // A command button was pressed by this key: Enter on its press, the
    // space bar on its release.
    void ButtonPressedByKey(const QKeyEvent& event);
    // A command button was pressed by the click that ends with this release.
    void ButtonClicked(const QMouseEvent& release);

    // Whether an event the window system hands a window is stray.
    bool Drops(const QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Milliseconds on the program's own clock.
    virtual qint64 Now() const;

private:
    // When something happened, on both clocks.
    struct Moment {
        quint64 Timestamp = 0;
        qint64 Own = 0;
    };
    Moment MomentOf(const QInputEvent& event) const;
    bool Soon(Moment after, Moment now) const;

    bool DropsKey(const QKeyEvent& event);
    bool DropsMouse(const QMouseEvent& event);

    DoubleClickLimits doubleClick_;
    QElapsedTimer clock_;

    // The key that last pressed a command button, or a press of it dropped since.
    int key_ = 0;
    Moment keyPressed_;
    bool keyHeld_ = false;      // not released since
    bool keyGuarding_ = false;  // no other key pressed, nor the mouse, since
    // The release of the held key, with its timestamp, that an auto-repeat's
    // press of the same timestamp may follow.
    quint64 keyReleasedAt_ = 0;

    // Where and when the last click of a burst ended.
    QPointF clickAt_;
    Moment clickEnded_;
    bool clickPending_ = false;   // no other press since
    bool droppingClick_ = false;  // from the press of a dropped click to its release
};

}  // namespace quiz::forms
