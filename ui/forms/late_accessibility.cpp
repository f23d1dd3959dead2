#include "forms/late_accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace quiz::forms {

namespace {

void TellActivation(QWidget* window) {
    // Deactivated meanwhile: the bridge was up to tell that, and whatever came after.
    if (!window->isActiveWindow()) return;
    QAccessible::State changed;
    changed.active = true;
    QAccessibleStateChangeEvent activated(window, changed);
    QAccessible::updateAccessibility(&activated);
    QWidget* focus = window->focusWidget();
    if (focus != nullptr && focus->hasFocus()) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

class ActiveWindowTeller final : public QAccessible::ActivationObserver {
public:
    // Installed here, so that Qt's list of observers outlives this one.
    ActiveWindowTeller() { QAccessible::installActivationObserver(this); }
    ~ActiveWindowTeller() override { QAccessible::removeActivationObserver(this); }
    ActiveWindowTeller(const ActiveWindowTeller&) = delete;
    ActiveWindowTeller& operator=(const ActiveWindowTeller&) = delete;

    void accessibilityActiveChanged(bool active) override {
        // Qt 6.8 reports the start twice where the X server publishes the
        // bus's address (once connected through it, again when the session
        // bus's answer comes); only the change counts.
        const bool started = active && !active_;
        active_ = active;
        if (!started) return;
        QWidget* window = QApplication::activeWindow();
        // No window active yet: the bridge tells the activation when it comes.
        if (window == nullptr) return;
        // The bridge reports itself active before it has set up what sends the
        // events; they go once the event loop is back. A window destroyed by
        // then takes the call with it.
        QMetaObject::invokeMethod(
            window, [window] { TellActivation(window); }, Qt::QueuedConnection);
    }

private:
    bool active_ = false;
};

}  // namespace

void TellActiveWindowWhenAccessibilityStarts() {
    static ActiveWindowTeller teller;
}

}  // namespace quiz::forms
