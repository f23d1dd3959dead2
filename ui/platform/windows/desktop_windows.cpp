#include <windows.h>

#include <QAccessible>
#include <QWidget>

#include "ui/platform/desktop.h"

namespace quiz::ui {

// Windows's fonts need no start of their own.
FontSystemStart::FontSystemStart() = default;
void FontSystemStart::Wait() {}

// The system's double-click time, and the rectangle around the first click
// that the second must fall in (its half-width is the distance either way).
forms::DoubleClickLimits DesktopDoubleClick() {
    return {static_cast<int>(GetDoubleClickTime()), GetSystemMetrics(SM_CXDOUBLECLK) / 2};
}

// Qt's UI Automation provider raises the changed description itself.
void SetAnnouncedDescription(QWidget* control, const QString& description) {
    control->setAccessibleDescription(description);
}

// DefWindowProc sends WM_CONTEXTMENU for Shift+F10, which Qt turns into the menu.
void InstallContextMenuKey(QApplication&) {}

// Put there from Debian's qt6-translations-l10n by the build (ui/CMakeLists.txt).
QString QtRussianTranslationFile() {
    return QStringLiteral(":/translations/qtbase_ru.qm");
}

}  // namespace quiz::ui
