#include "ui/forms/double_click.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace quiz::ui {

namespace {
int desktopDistance = -1;  // none published
}  // namespace

void TakeDesktopDoubleClick(const XSettingsIntegers& published) {
    // An interval below zero gives the platform's own back.
    const auto time = published.find("Net/DoubleClickTime");
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(
        time != published.end() && time->second > 0 ? time->second : -1);
    const auto distance = published.find("Net/DoubleClickDistance");
    desktopDistance = distance != published.end() && distance->second >= 0 ? distance->second : -1;
}

int DoubleClickDistance() {
    return desktopDistance >= 0 ? desktopDistance
                                : QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

}  // namespace quiz::ui
