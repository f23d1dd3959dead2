// Fonts of the stored descriptions, resolved to Qt fonts once per description.
// Every stored font is in the design face, MS Sans Serif, which only Windows
// has: whatever draws a window of the design takes its fonts from
// ResolvedFont, in the face FaceInUse picks.
#pragma once

#include <QFont>
#include <array>

#include "ui/forms/form_description.h"

namespace quiz::ui {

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

// The face the windows are drawn in: the design face where this system has
// it; elsewhere the first of SubstituteFaces it has, or the last when it has
// none of them.
const SubstituteFace& FaceInUse();

// The Qt font for a stored font drawn in a substitute face, sized in pixels at
// 96 dots per inch so that captions keep their place in a layout measured in
// twips on any screen.
QFont FontIn(const FontDescription& font, const SubstituteFace& face);

// FontIn the face in use, resolved once per stored size and weight; the first
// call picks the face, and needs the QApplication.
QFont ResolvedFont(const FontDescription& font);

}  // namespace quiz::ui
