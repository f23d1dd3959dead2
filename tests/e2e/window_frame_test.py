#!/usr/bin/python3
"""The window frame of the quiz's fixed-size windows.

    window_frame_test.py --program PATH --window-manager openbox|xfwm4

On a private desktop with that window manager, the menu and the test window that
Enter on the menu's focused first button opens each ask for a frame with a title,
its menu, a minimise box and a close box and no maximise box (_MOTIF_WM_HINTS),
and for one size only (WM_NORMAL_HINTS); and the window manager allows moving,
minimising and closing them, and neither maximising nor resizing
(_NET_WM_ALLOWED_ACTIONS). Exits 0 when all held, 1 with the reason when not.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import argparse  # noqa: E402

from desktop import WINDOW_MANAGERS, Desktop, DesktopError  # noqa: E402
from pupil import Failure, Pupil, wait_for  # noqa: E402
from report import reported  # noqa: E402
from Xlib import X  # noqa: E402

MENU_TITLE = "Морвалис"
EXIT = "выход"
BACK = "В главное меню"
# _MOTIF_WM_HINTS: flags, functions, decorations; the bits of the last two.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1, 2
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 8, 16, 32
MWM_DECOR_TITLE, MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 8, 16, 32, 64
ALLOWED = {"MOVE", "MINIMIZE", "CLOSE"}
REFUSED = {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}


def allowed_actions(pupil, title):
    """The actions the window manager offers on the window titled `title`."""
    window = pupil.mapped_window(title)
    prefix = "_NET_WM_ACTION_"

    def look():
        actions = window.get_full_property(pupil.x.intern_atom("_NET_WM_ALLOWED_ACTIONS"),
                                           X.AnyPropertyType)
        return actions and {pupil.x.get_atom_name(atom).removeprefix(prefix)
                            for atom in actions.value}
    return wait_for(f"the actions allowed on {title!r}", look)


def check_hints(pupil, title):
    """What the window asks the window manager for."""
    window = pupil.mapped_window(title)
    motif = window.get_full_property(pupil.x.intern_atom("_MOTIF_WM_HINTS"), X.AnyPropertyType)
    if not motif:
        raise Failure(f"{title!r}: no _MOTIF_WM_HINTS: every box of the frame is offered")
    flags, functions, decorations = motif.value[:3]
    if flags & (MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS) != 3:
        raise Failure(f"{title!r}: _MOTIF_WM_HINTS leaves functions or decorations open")
    wanted = MWM_DECOR_TITLE | MWM_DECOR_MENU | MWM_DECOR_MINIMIZE
    if decorations & wanted != wanted or decorations & MWM_DECOR_MAXIMIZE:
        raise Failure(f"{title!r}: decorations {decorations:#x}: want title, menu, minimise, "
                      "and no maximise")
    if functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_CLOSE) != MWM_FUNC_MINIMIZE | MWM_FUNC_CLOSE \
            or functions & MWM_FUNC_MAXIMIZE:
        raise Failure(f"{title!r}: functions {functions:#x}: want minimise and close, "
                      "and no maximise")
    hints = window.get_wm_normal_hints()
    geometry = window.get_geometry()
    size = (geometry.width, geometry.height)
    if (hints.min_width, hints.min_height) != size or (hints.max_width, hints.max_height) != size:
        raise Failure(f"{title!r}: size {size}, minimum {(hints.min_width, hints.min_height)}, "
                      f"maximum {(hints.max_width, hints.max_height)}: it could be resized")


def check(pupil, title):
    check_hints(pupil, title)
    actions = allowed_actions(pupil, title)
    missing, offered = ALLOWED - actions, REFUSED & actions
    if missing or offered:
        raise Failure(f"{title!r}: allowed {sorted(actions)}; missing {sorted(missing)}, "
                      f"offered {sorted(offered)}")
    print(f"window frame: {title!r} allows {sorted(actions)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--window-manager", required=True, choices=sorted(WINDOW_MANAGERS))
    options = parser.parse_args()
    if not os.access(options.program, os.X_OK):
        sys.exit(f"window frame: {options.program}: not an executable file")

    def run():
        with Desktop(window_manager=options.window_manager) as desk:
            desk.adopt()
            pupil = Pupil(desk, desk.start([os.path.abspath(options.program)]))
            try:
                pupil.wait_for_screen(MENU_TITLE)
                check(pupil, MENU_TITLE)

                pupil.key("Return")  # the menu opens with the focus on test 1's button
                titles = wait_for("a test window in place of the menu",
                                  lambda: (t := pupil.mapped_titles()) != [MENU_TITLE]
                                  and len(t) == 1 and t)
                window = pupil.wait_for_screen(titles[0])
                check(pupil, titles[0])
                pupil.back_and_exit(window, BACK, MENU_TITLE, EXIT)
            finally:
                pupil.close()

    return reported("window frame", run, DesktopError, Failure, subprocess.SubprocessError)


if __name__ == "__main__":
    sys.exit(main())
