// Shift+F10 opens the focused control's context menu, as the Menu key does: the
// key GTK and Windows give it, which Qt's X11 platform leaves out.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWindow>

#include "ui/platform/desktop.h"

namespace quiz::ui {

namespace {

// Turns the key, as it reaches a window, into the event the Menu key becomes
// there: Qt then opens the menu of the window's focused control, at its cursor.
class ContextMenuKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !qobject_cast<QWindow*>(watched)) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
        if (!key->isAutoRepeat()) {
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(),
                                   key->modifiers());
            QCoreApplication::sendEvent(watched, &menu);
        }
        return true;
    }
};

}  // namespace

void InstallContextMenuKey(QApplication& application) {
    application.installEventFilter(new ContextMenuKey(&application));
}

}  // namespace quiz::ui
