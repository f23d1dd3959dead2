// Fonts of the stored descriptions, resolved to Qt fonts once per description.
#pragma once

#include <QFont>
#include <array>

#include "ui/forms/form_description.h"

namespace quiz::ui {

// The face the descriptions name, and what stands in for it on this system:
// a font with Cyrillic and metrics close to it, then fallbacks with Cyrillic,
// the narrower first so that captions still fit their controls.
inline constexpr const char* DesignFace = "MS Sans Serif";
inline constexpr const char* SubstituteFace = "Liberation Sans";
inline constexpr std::array<const char*, 3> FallbackFaces{"Nimbus Sans", "DejaVu Sans Condensed",
                                                          "DejaVu Sans"};

// Registers the substitutes; call once before any window is built.
void SubstituteDesignFonts();

// The Qt font for a stored font, sized in pixels at 96 dots per inch so that
// captions keep their place in a layout measured in twips on any screen.
const QFont& ResolvedFont(const FontDescription& font);

}  // namespace quiz::ui
