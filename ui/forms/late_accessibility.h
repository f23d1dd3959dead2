// The window that was already active when Qt's accessibility came up, told to
// the screen reader after all.
//
// Qt's AT-SPI bridge becomes active only once the event loop runs: it asks the
// session bus for the accessibility bus's address and waits for the answer
// (Qt 6.4 always; Qt 6.8 where the X server does not publish the address).
// Until then every accessibility event is dropped, and the bridge tells a
// window's activation (AT-SPI's window:activate, which Orca takes as the
// window's arrival) only as it happens, from the activation events it sees
// from then on. When the window manager activates the first window before the
// answer comes, as on a busy machine, the screen reader hears nothing of it nor
// of the control with the focus: the pupil hears nothing until a key is pressed.
#pragma once

namespace quiz::forms {

// From now on, when Qt's accessibility becomes active while a window is
// already active, tells the bridge what it would have told at that window's
// activation: the window active (a state change of its active state, which
// the bridge sends as window:activate and object:state-changed:active), then
// the focus on its focused control. A window activated after accessibility
// became active is told by the bridge itself and is not told twice. Once per
// application, after QApplication is made; calling it again changes nothing.
void TellActiveWindowWhenAccessibilityStarts();

}  // namespace quiz::forms
