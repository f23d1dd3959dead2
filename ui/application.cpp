#include "ui/application.h"

#include <QIcon>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleHints>
#include <cstdio>
#include <cstdlib>

#include "forms/fonts.h"
#include "forms/form.h"
#include "ui/design_look.h"
#include "ui/platform/desktop.h"
#include "ui/qt_translation.h"

namespace quiz::ui {

namespace {

#include "assets/icon_16.xpm"
#include "assets/icon_32.xpm"

const char* ProgramName = "morvalis-quiz";

// The font system's start while Qt starts, for the one message handler that
// ends the program before StartQt is done; a handler of Qt's takes no object.
FontSystemStart* StartingFonts = nullptr;

// While the window system starts, Qt's own diagnostics are held back: when it
// cannot start, the pupil or teacher gets one clear line instead of a page
// that ends in advice to reinstall. The font system's start is waited for
// first: fontconfig may be writing its caches.
void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) return;
    if (StartingFonts != nullptr) StartingFonts->Wait();
    std::fprintf(stderr, "%s: cannot open a window: no display could be reached\n", ProgramName);
    std::_Exit(1);
}

QtMessageHandler PlatformMessages = nullptr;

// Once the windows are up, the only message that matters to a pupil is that
// the display has gone away (the X server ended or the session was closed).
// The platform then ends the program anyway, with one or more lines of its
// own and, through Xlib, two more; this says it in one line and ends at once.
// Nothing is stored, so there is nothing to save first.
void RunningMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fprintf(stderr, "%s: the display went away, so the quiz has ended\n", ProgramName);
        std::_Exit(1);
    }
    if (PlatformMessages != nullptr) PlatformMessages(type, context, message);
}

}  // namespace

std::unique_ptr<QApplication> StartQt(const char* programName) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    ProgramName = programName;
    // Fontconfig starts beside Qt, which asks it for the first face only after
    // it has started (PrepareApplication); its start is over when Qt's is.
    FontSystemStart fonts;
    StartingFonts = &fonts;
    PlatformMessages = qInstallMessageHandler(StartupMessages);
    // The windows take nothing from a desktop's platform theme: no dialogs, no
    // theme icons, their own colours and fonts. In a GNOME or Xfce session Qt
    // would load the GTK 3 theme (GTK, its settings, its accessibility bridge)
    // for nothing, at a cost README (Desktops) measures. Without desktop settings Qt
    // picks its generic theme, as on a bare X server; a theme the user names in
    // QT_QPA_PLATFORMTHEME is still loaded. (Qt 6.4 tries a theme given with
    // -platformtheme first, but then still loads the session's own.)
    QGuiApplication::setDesktopSettingsAware(false);
    // At 125 % and 150 % the windows scale by exactly that (Qt 6's default, said
    // here as a decision): the bevels, frames and box borders are drawn as
    // one-pixel cosmetic lines, crisp at any factor; rounding would show 125 %
    // as 100 % and 150 % as 200 %, too large for a 1366 x 768 screen.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(RunningMessages);
    fonts.Wait();
    StartingFonts = nullptr;
    return application;
}

forms::DoubleClickLimits QtDoubleClick() {
    const QStyleHints& hints = *QGuiApplication::styleHints();
    return {hints.mouseDoubleClickInterval(), hints.mouseDoubleClickDistance()};
}

forms::DoubleClickLimits DoubleClickInForce(forms::DoubleClickLimits desktop) {
    const forms::DoubleClickLimits qt = QtDoubleClick();
    return {desktop.Interval >= 0 ? desktop.Interval : qt.Interval,
            desktop.Distance >= 0 ? desktop.Distance : qt.Distance};
}

forms::DoubleClickLimits PrepareApplication(QApplication& application) {
    application.setStyle(QStyleFactory::create("Fusion"));
    // The interface is Russian, so Qt's own texts are too, whatever the locale; a
    // missing translation leaves them in English and is said once.
    const QString translation = QtRussianTranslationFile();
    if (!InstallQtTranslation(application, translation))
        std::fprintf(stderr, "%s: %s is missing, so Qt's own menus are in English\n", ProgramName,
                     qPrintable(translation));
    InstallContextMenuKey(application);
    forms::InstallAccessibleForms();
    application.setFont(forms::ResolvedFont(DefaultWindowFont));
    QIcon icon;
    icon.addPixmap(QPixmap(icon_16_xpm));
    icon.addPixmap(QPixmap(icon_32_xpm));
    application.setWindowIcon(icon);
    // Without the platform theme the desktop's double-click time and distance
    // would be lost; they are asked of the desktop instead. The time goes into
    // Qt's style hints, where Qt's own double clicks read it (one below zero
    // gives Qt's back); Qt 6.4 has no setter for the distance.
    const forms::DoubleClickLimits desktop = DesktopDoubleClick();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(desktop.Interval);
    // Windows are hidden, never closed: closing one through its title bar is
    // taken as its back or exit button. The program ends through the menu's
    // exit, by its button or its title bar, or when the display goes away.
    application.setQuitOnLastWindowClosed(false);
    return DoubleClickInForce(desktop);
}

}  // namespace quiz::ui
