// Texts of the stored descriptions and the catalogue are UTF-8; Qt's are QString.
#pragma once

#include <QString>
#include <string_view>

namespace quiz::forms {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quiz::forms
