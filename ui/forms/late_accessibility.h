// The window that was already active when Qt's accessibility came up, told to
// the screen reader after all.
//
// Qt's AT-SPI bridge becomes active only once the event loop runs: it asks the
// session bus for the accessibility bus's address and waits for the answer
// (Qt 6.4 always; Qt 6.8 where the X server does not publish the address).
// Until then every accessibility event is dropped. A window's activation, which
// the bridge sends as AT-SPI's window:activate (what Orca takes as the window's
// arrival, to name it and then its focused control), is told only as it
// happens: Qt's window reports its active state changed at the window system's
// focus-in, and the bridge watches the activation events from its start on.
// When the window manager activates the first window before the answer comes,
// as on a busy machine, the screen reader hears nothing of it nor of the control
// with the focus: the pupil hears nothing until a key is pressed.
#pragma once

namespace quiz::forms {

// From now on, when Qt's accessibility becomes active while a window is
// already active, tells the bridge what Qt tells at that window's activation:
// the change of the window's active state (window:activate and
// object:state-changed:active on AT-SPI), then the focus on its focused
// control. A window activated after accessibility became active is told by the
// bridge itself and is not told twice. Once per application, after QApplication
// is made; calling it again changes nothing.
void TellActiveWindowWhenAccessibilityStarts();

}  // namespace quiz::forms
