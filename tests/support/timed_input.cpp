#include "tests/support/timed_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <stdexcept>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {

QString TextOf(Qt::Key key) {
    switch (key) {
        case Qt::Key_Space:
            return " ";
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return "\r";
        default:
            return QString(QChar(key)).toLower();
    }
}

void SendKeyEvent(QWindow& window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                  const QString& text, quint64 time, bool repeat) {
    QKeyEvent event(type, key, modifiers, text, repeat);
    event.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::sendEvent(&window, &event);
}

namespace {
// To the window that has the keyboard.
void SendKey(QEvent::Type type, Qt::Key key, unsigned long long time, bool repeat) {
    QWindow* active = QGuiApplication::focusWindow();
    ASSERT_NE(active, nullptr) << "no window has the keyboard";
    SendKeyEvent(*active, type, key, Qt::NoModifier, TextOf(key), time, repeat);
    Settle();
}
}  // namespace

void TimedKeys::Press(Qt::Key key, int time, bool repeat) {
    SendKey(QEvent::KeyPress, key, Start + static_cast<unsigned long long>(time), repeat);
}

void TimedKeys::Release(Qt::Key key, int time, bool repeat) {
    SendKey(QEvent::KeyRelease, key, Start + static_cast<unsigned long long>(time), repeat);
}

void TimedKeys::Tap(Qt::Key key, int time) {
    Press(key, time);
    Release(key, time + 60);
}

void TimedKeys::Hold(Qt::Key key, int time, int held) {
    constexpr int Delay = 500, Rate = 33;
    Press(key, time);
    for (int repeat = time + Delay; repeat < time + held; repeat += Rate) {
        Release(key, repeat, true);
        Press(key, repeat, true);
    }
    Release(key, time + held);
}

TimedMouse::TimedMouse(QuizFixture& program)
    : program_(program), start_(QTest::lastMouseTimestamp + 1000) {
    QTest::lastMouseTimestamp = start_ + 10000;
}

void TimedMouse::Press(QPoint global, int time) {
    Send(global, time, Qt::LeftButton, QEvent::MouseButtonPress);
}

void TimedMouse::Release(QPoint global, int time) {
    Send(global, time, Qt::NoButton, QEvent::MouseButtonRelease);
}

void TimedMouse::DoubleClick(QPoint global, bool firstHeld) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int release = firstHeld ? interval * 3 / 4 : 50;
    const int second = firstHeld ? release + interval / 3 : 150;
    Press(global, 0);
    Release(global, release);
    Press(global, second);
    Release(global, second + 50);
}

void TimedMouse::Send(QPoint global, int time, Qt::MouseButtons buttons, int type) {
    forms::Form* showing = program_.WindowOnScreen();
    ASSERT_NE(showing, nullptr) << "no window on the screen";
    QWindow* window = showing->windowHandle();
    qt_handleMouseEvent(window, window->mapFromGlobal(QPointF(global)), QPointF(global), buttons,
                        Qt::LeftButton, static_cast<QEvent::Type>(type), {}, start_ + time);
    Settle();
}

QPoint Overlap(const QWidget& first, const QWidget& second) {
    const QRect overlap = QRect(first.mapToGlobal(QPoint(0, 0)), first.size())
                              .intersected(QRect(second.mapToGlobal(QPoint(0, 0)), second.size()));
    if (overlap.isEmpty())
        throw std::runtime_error(first.objectName().toStdString() + " does not overlap " +
                                 second.objectName().toStdString());
    return overlap.center();
}

QString Focused() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString("nothing");
}

const QWidget* FocusWindow() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->window() : nullptr;
}

}  // namespace quiz::ui::testing
