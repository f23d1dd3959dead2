// The fonts the two window descriptions name.
#pragma once

#include "ui/forms/form_description.h"

namespace quiz::ui {

constexpr int CyrillicCharset = 204;

inline constexpr FontDescription ButtonFont{"MS Sans Serif", 8.25, true, CyrillicCharset};
inline constexpr FontDescription BoxFont{"MS Sans Serif", 9.75, true, CyrillicCharset};
inline constexpr FontDescription HeadingFont{"MS Sans Serif", 13.5, true, CyrillicCharset};
// What the platform uses for a window that names no font of its own: the
// answer boxes and the frame's caption of a test window. At 7.5 points (10 px)
// the longest answers wrap into the four lines of their boxes in every
// substitute; at 8.25 points, whose letters are wider than the design face's,
// two of them took five.
inline constexpr FontDescription DefaultWindowFont{"MS Sans Serif", 7.5, false, CyrillicCharset};

// The window color both windows share: &H00808000&, (0, 128, 128).
constexpr StoredColor Teal = 0x00808000;

}  // namespace quiz::ui
