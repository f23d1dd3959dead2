// Fonts of the stored descriptions, resolved to Qt fonts once per description.
// Every stored font is in the design face, MS Sans Serif, which only Windows
// has: whatever draws a window of the design takes its fonts from
// ResolvedFont, in the face FaceInUse picks.
#pragma once

#include <QFont>

#include "forms/faces.h"
#include "forms/form_description.h"

namespace quiz::forms {

// The face the windows are drawn in (FaceAmong the families Qt's font
// database has).
const SubstituteFace& FaceInUse();

// The Qt font for a stored font drawn in a substitute face, sized in pixels
// (PixelSize).
QFont FontIn(const FontDescription& font, const SubstituteFace& face);

// FontIn the face in use, resolved once per stored size and weight; the first
// call picks the face, and needs the QApplication.
QFont ResolvedFont(const FontDescription& font);

}  // namespace quiz::forms
