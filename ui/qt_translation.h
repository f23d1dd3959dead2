// Qt's own texts in Russian: the standard context menu of a text box, the
// names of the actions a screen reader offers, whatever the machine's locale.
#pragma once

#include <QString>

class QApplication;

namespace quiz::ui {

// Loads the Qt translation in file and installs it on application, which then
// owns it. A file that is missing or no translation changes nothing and gives
// false: Qt then speaks English, and the quiz runs on.
bool InstallQtTranslation(QApplication& application, const QString& file);

}  // namespace quiz::ui
