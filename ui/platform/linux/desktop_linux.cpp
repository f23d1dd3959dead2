#include <QLibraryInfo>

#include "ui/platform/desktop.h"
#include "ui/platform/linux/published_xsettings.h"

namespace quiz::ui {

DoubleClick DoubleClickOf(const XSettingsIntegers& published) {
    const auto time = published.find("Net/DoubleClickTime");
    const auto distance = published.find("Net/DoubleClickDistance");
    return {time != published.end() && time->second > 0 ? time->second : -1,
            distance != published.end() && distance->second >= 0 ? distance->second : -1};
}

DoubleClick DesktopDoubleClick() {
    return DoubleClickOf(PublishedXSettings());
}

QString QtRussianTranslationFile() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
}

}  // namespace quiz::ui
