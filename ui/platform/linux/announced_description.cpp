#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#include <QWidget>

#include "ui/platform/desktop.h"

namespace quiz::ui {

namespace {

// Qt's bridge to AT-SPI (Linux) connects to the accessibility bus under this
// name and gives each accessible object a path made from its unique id.
const QString AccessibilityBus = QStringLiteral("a11y");
const QString ObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// Qt 6.4's bridge reports a changed description with the object in place of
// the new text, which Orca cannot present; the event is sent once more here,
// as AT-SPI defines it, with the text.
void SendDescriptionChanged(QWidget* control, const QString& description) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    const QDBusConnection bus(AccessibilityBus);
    if (!accessible || !bus.isConnected()) return;
    QDBusMessage event = QDBusMessage::createSignal(
        ObjectPathPrefix + QString::number(QAccessible::uniqueId(accessible)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    event << QStringLiteral("accessible-description") << 0 << 0
          << QVariant::fromValue(QDBusVariant(description)) << QVariantMap();
    bus.send(event);
}

}  // namespace

void SetAnnouncedDescription(QWidget* control, const QString& description) {
    control->setAccessibleDescription(description);
    SendDescriptionChanged(control, description);
}

}  // namespace quiz::ui
