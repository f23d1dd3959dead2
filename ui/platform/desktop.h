// What the quiz takes from the desktop it runs on and gives back to it: the
// one place where its Linux and Windows builds differ. Each platform has a
// source of its own beside this header; the build picks one.
#pragma once

#include <QString>
#include <thread>

#include "forms/double_click_limits.h"

class QApplication;
class QWidget;

namespace quiz::ui {

// The platform's font system started beside Qt's own start, where starting
// it takes long: begun when made, waited for by Wait or when left. Linux:
// fontconfig's configuration and caches (FcInit), which the first look-up of
// a face would otherwise wait for, on a thread of its own; when no thread can
// be had, or a launcher's start-up id is in the environment, the look-up
// starts it as before. Windows: nothing to start.
class FontSystemStart {
public:
    FontSystemStart();
    ~FontSystemStart() { Wait(); }
    FontSystemStart(const FontSystemStart&) = delete;
    FontSystemStart& operator=(const FontSystemStart&) = delete;

    // Returns when the start is over; Linux gives back then the memory that the
    // start's own arena of the heap was left with unused.
    void Wait();

private:
    std::thread starting_;
};

// The desktop's double-click time and distance. Where the desktop gives
// none, the value is below zero and Qt's own applies.
// Linux: what GNOME, Xfce, MATE and Cinnamon publish as XSETTINGS
// (Net/DoubleClickTime, Net/DoubleClickDistance), over Qt's X connection;
// nothing on Wayland. Windows: the system's settings, as the control panel
// has them.
forms::DoubleClickLimits DesktopDoubleClick();

// Sets the control's accessible description, and tells a screen reader that
// has the focus on the control at once, so that it reads the new one out.
void SetAnnouncedDescription(QWidget* control, const QString& description);

// Qt's Russian translation (qtbase_ru.qm). Linux: the system's, from Debian's
// qt6-translations-l10n, made for the system's Qt. Windows: compiled into the
// program, since a static Qt has no translations folder beside it.
QString QtRussianTranslationFile();

// Shift+F10 opens the focused control's context menu, as the Menu key does
// (the key on Windows and in GTK). Linux: the program's own, since Qt's X11
// platform opens it on the Menu key alone. Windows: the system's, to which Qt
// hands the key.
void InstallContextMenuKey(QApplication& application);

}  // namespace quiz::ui
