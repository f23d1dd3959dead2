#include "ui/forms/fonts.h"

#include <QHash>
#include <cmath>

namespace quiz::ui {

namespace {
constexpr double PixelsPerPoint = 96.0 / 72.0;

QString Key(const FontDescription& font) {
    return QString::fromUtf8(font.Face.data(), static_cast<qsizetype>(font.Face.size())) + '/' +
           QString::number(font.Points) + (font.Bold ? "/b" : "/n");
}
}  // namespace

void SubstituteDesignFonts() {
    QStringList faces{SubstituteFace};
    for (const char* face : FallbackFaces) faces << face;
    QFont::insertSubstitutions(DesignFace, faces);
}

const QFont& ResolvedFont(const FontDescription& font) {
    static QHash<QString, QFont> resolved;
    const QString key = Key(font);
    auto found = resolved.constFind(key);
    if (found != resolved.constEnd()) return *found;

    QFont qfont(QString::fromUtf8(font.Face.data(), static_cast<qsizetype>(font.Face.size())));
    qfont.setPixelSize(static_cast<int>(std::lround(font.Points * PixelsPerPoint)));
    qfont.setBold(font.Bold);
    return *resolved.insert(key, qfont);
}

}  // namespace quiz::ui
