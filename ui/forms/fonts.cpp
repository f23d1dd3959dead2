#include "ui/forms/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace quiz::ui {

namespace {
constexpr double PixelsPerPoint = 96.0 / 72.0;

QString Key(const FontDescription& font) {
    return QString::number(font.Points) + (font.Bold ? "/b" : "/n");
}
}  // namespace

const SubstituteFace& FaceInUse() {
    static const SubstituteFace& inUse = []() -> const SubstituteFace& {
        if (QFontDatabase::hasFamily(DesignFace.Family)) return DesignFace;
        const auto found = std::find_if(
            SubstituteFaces.begin(), SubstituteFaces.end(),
            [](const SubstituteFace& face) { return QFontDatabase::hasFamily(face.Family); });
        return found != SubstituteFaces.end() ? *found : SubstituteFaces.back();
    }();
    return inUse;
}

QFont FontIn(const FontDescription& font, const SubstituteFace& face) {
    QFont qfont(face.Family);
    qfont.setPixelSize(static_cast<int>(std::lround(font.Points * PixelsPerPoint * face.Scale)));
    qfont.setBold(font.Bold);
    return qfont;
}

// A copy out of the cache: a QFont shares its data, and the cache's own
// entries may move as it grows.
QFont ResolvedFont(const FontDescription& font) {
    static QHash<QString, QFont> resolved;
    const QString key = Key(font);
    auto found = resolved.constFind(key);
    if (found == resolved.constEnd()) found = resolved.insert(key, FontIn(font, FaceInUse()));
    return *found;
}

}  // namespace quiz::ui
