// The design's colours and fonts: what the two window descriptions name.
// Every font of the design is MS Sans Serif with the Cyrillic character set, a
// face no Debian system has; a FontDescription keeps only its size and weight,
// and forms/fonts.h resolves it to the face that stands in.
#pragma once

#include "forms/form_description.h"

namespace quiz::ui {

// Colours, as stored (&H00BBGGRR&).
// The window colour both windows share, and their option buttons and frame: (0, 128, 128).
constexpr forms::StoredColor Teal = 0x00808000;
// The face of the menu's buttons: (128, 255, 255).
constexpr forms::StoredColor MenuButtonFace = 0x00FFFF80;
// The menu's heading: (192, 255, 255).
constexpr forms::StoredColor HeadingColor = 0x00FFFFC0;
// The face of a test window's buttons: (192, 255, 255).
constexpr forms::StoredColor ButtonFace = 0x00FFFFC0;
// The caption of a test window's answer frame: (192, 255, 255).
constexpr forms::StoredColor FrameCaption = 0x00FFFFC0;
// The instruction above the answer frame.
constexpr forms::StoredColor White = 0x00FFFFFF;

// Fonts: size in points, bold.
// The window font of the menu and the captions of a test window's buttons.
inline constexpr forms::FontDescription ButtonFont{8.25, true};
// The question box and the instruction of a test window.
inline constexpr forms::FontDescription BoxFont{9.75, true};
// The menu's heading.
inline constexpr forms::FontDescription HeadingFont{13.5, true};
// The menu's exit button.
inline constexpr forms::FontDescription ExitFont{9.75, true};
// What the platform uses for a window that names no font of its own: the
// answer boxes and the frame's caption of a test window. At 7.5 points (10 px)
// the longest answers wrap into the four lines of their boxes in every
// substitute; at 8.25 points, whose letters are wider than the design face's,
// two of them took five.
inline constexpr forms::FontDescription DefaultWindowFont{7.5, false};

}  // namespace quiz::ui
