// The design face and the faces that stand in for it, as plain data, and the
// rule that picks one of them: what forms/fonts.h resolves to Qt fonts, and
// what a program drawn without Qt can pick the same face by.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "forms/form_description.h"

namespace quiz::forms {

// A face with Cyrillic that stands in for the design face, and the scale of
// the stored size it is drawn at: a wider face is drawn smaller, so that every
// text of the banks still wraps into the lines of its box.
struct SubstituteFace {
    const char* Family;
    double Scale;
};

// The substitutes, the closest first: Liberation Sans has the design face's
// line height; Nimbus Sans its widths with taller lines; then DejaVu, the
// narrower first, and the wide DejaVu Sans a tenth smaller.
inline constexpr std::array<SubstituteFace, 4> SubstituteFaces{{
    {"Liberation Sans", 1.0},
    {"Nimbus Sans", 1.0},
    {"DejaVu Sans Condensed", 1.0},
    {"DejaVu Sans", 0.9},
}};

// The design face as Windows has it: MS Sans Serif is a bitmap font there,
// which Windows itself draws as this TrueType face of its metrics, with
// Cyrillic.
inline constexpr SubstituteFace DesignFace{"Microsoft Sans Serif", 1.0};

// The face the windows are drawn in, given whether this system has a family:
// the design face where it has it; elsewhere the first of SubstituteFaces it
// has, or the last when it has none of them.
template <typename HasFamily>
const SubstituteFace& FaceAmong(HasFamily hasFamily) {
    if (hasFamily(DesignFace.Family)) return DesignFace;
    const auto found =
        std::find_if(SubstituteFaces.begin(), SubstituteFaces.end(),
                     [&](const SubstituteFace& face) { return hasFamily(face.Family); });
    return found != SubstituteFaces.end() ? *found : SubstituteFaces.back();
}

// The size in pixels of a stored font drawn in a face, at 96 dots per inch, so
// that captions keep their place in a layout measured in twips on any screen.
inline int PixelSize(const FontDescription& font, const SubstituteFace& face) {
    constexpr double PixelsPerPoint = 96.0 / 72.0;
    return static_cast<int>(std::lround(font.Points * PixelsPerPoint * face.Scale));
}

}  // namespace quiz::forms
