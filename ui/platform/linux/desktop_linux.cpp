#include <QLibraryInfo>

#include "ui/platform/desktop.h"
#include "ui/platform/linux/published_xsettings.h"

namespace quiz::ui {

forms::DoubleClickLimits DesktopDoubleClick() {
    return DoubleClickOf(PublishedXSettings());
}

QString QtRussianTranslationFile() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
}

}  // namespace quiz::ui
