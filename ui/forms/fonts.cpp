#include "forms/fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace quiz::forms {

namespace {
QString Key(const FontDescription& font) {
    return QString::number(font.Points) + (font.Bold ? "/b" : "/n");
}
}  // namespace

const SubstituteFace& FaceInUse() {
    static const SubstituteFace& inUse =
        FaceAmong([](const char* family) { return QFontDatabase::hasFamily(family); });
    return inUse;
}

QFont FontIn(const FontDescription& font, const SubstituteFace& face) {
    QFont qfont(face.Family);
    qfont.setPixelSize(PixelSize(font, face));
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

}  // namespace quiz::forms
