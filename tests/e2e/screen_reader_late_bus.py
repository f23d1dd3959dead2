#!/usr/bin/python3
"""A pupil who cannot see the screen starts the quiz with Orca running, on a
machine where the accessibility bus answers the program late.

    screen_reader_late_bus.py --program PATH --layout PATH [--timeout SECONDS]

On a private desktop (Xvfb, session and accessibility buses, openbox) with the
Orca screen reader, the quiz is started while the accessibility bus's launcher
(at-spi-bus-launcher, which tells a program the bus's address on the session
bus) is held stopped, as a busy machine can hold it; it goes on once the window
manager has made the menu the active window and a moment more has passed. So the
program's accessibility comes up after its window was activated, every time,
where on an idle machine it comes up a few milliseconds before. The address is
also taken off the X root window (AT_SPI_BUS), where at-spi-bus-launcher
publishes it too, so that Qt asks the launcher on every release: Qt 6.4 always
does, Qt 6.8 only where the X server does not publish it (a Wayland session, a
launcher started before the X server).

The pupil then hears what Orca says when a window arrives, with no key pressed:
the menu named by its caption, then the control with the focus, the first of the
menu's tab order, named by its caption. Captions are the program's own
(--layout, the layout_dump program, tests/support). Exits 0 when Orca named
both, 1 with what Orca said when not.
"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is
import argparse  # noqa: E402
import json  # noqa: E402
import signal  # noqa: E402
import subprocess  # noqa: E402
import time  # noqa: E402

from desktop import Desktop, DesktopError  # noqa: E402
from screen_reader import ListeningPupil, start_orca  # noqa: E402
from screen_reader_run import button, frame, said_any, spoken_as  # noqa: E402

HEARD_WITHIN = 20.0  # seconds the pupil listens after the start, as screen_reader_run does
ACTIVE_WITHIN = 20.0  # seconds for the window manager to activate the menu
# How long the launcher stays stopped after the menu became active: time for the
# program to take the activation, so that its accessibility comes up after it.
HELD_AFTER = 1.0  # seconds


class Failure(AssertionError):
    pass


def launcher_pid(desk):
    """The process that owns org.a11y.Bus on the desktop's session bus."""
    answer = subprocess.run(
        ["dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
         "string:org.a11y.Bus"],
        env=desk.env, capture_output=True, text=True, timeout=10)
    words = answer.stdout.split()
    if answer.returncode != 0 or len(words) != 2 or not words[1].isdigit():
        raise DesktopError(f"no process owns org.a11y.Bus ({answer.stderr.strip()})")
    return int(words[1])


def active_window(desk):
    answer = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], env=desk.env,
                            capture_output=True, text=True, timeout=10)
    words = answer.stdout.split()
    return words[-1] if "window id" in answer.stdout and words[-1] != "0x0" else None


def menu_of(layout):
    """The menu's caption and the caption of the first control of its tab order."""
    menu = next(w for w in layout["windows"] if w["name"] == "menu")
    stops = [c for c in menu["controls"] if c["tab_index"] is not None
             and c["class"] == "CommandButton"]
    first = min(stops, key=lambda c: c["tab_index"])
    return menu["caption"], first["caption"]


def start_late(desk, program):
    """Starts the program with the bus's launcher stopped until the menu is active."""
    subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], env=desk.env, check=True,
                   timeout=10)
    launcher = launcher_pid(desk)
    os.kill(launcher, signal.SIGSTOP)
    try:
        process = desk.start([program])
        deadline = time.monotonic() + ACTIVE_WITHIN
        while not active_window(desk):
            if process.poll() is not None:
                raise Failure(f"the program ended at start with status {process.returncode}")
            if time.monotonic() > deadline:
                raise Failure("the window manager never made a window active")
            time.sleep(0.05)
        time.sleep(HELD_AFTER)
    finally:
        os.kill(launcher, signal.SIGCONT)
    return process


def main():
    parser = argparse.ArgumentParser(description="Orca at the quiz's start, the bus late.")
    parser.add_argument("--program", required=True, help="the quiz's executable")
    parser.add_argument("--layout", required=True, help="the layout_dump executable")
    parser.add_argument("--timeout", type=float, default=120.0, help="for the whole run, seconds")
    options = parser.parse_args()
    for path in (options.program, options.layout):
        if not os.access(path, os.X_OK):
            sys.exit(f"screen_reader_late_bus: {path}: not an executable file")
    layout = json.loads(subprocess.run([options.layout], capture_output=True, check=True,
                                       timeout=30).stdout)
    caption, focused = menu_of(layout)

    def time_up(signum, stack):
        raise TimeoutError(f"the run took longer than {options.timeout:.0f} s")

    signal.signal(signal.SIGALRM, time_up)
    signal.setitimer(signal.ITIMER_REAL, options.timeout)
    try:
        with Desktop(window_manager="openbox") as desk:
            desk.adopt()
            pupil = ListeningPupil(desk, start_orca(desk))
            start_late(desk, os.path.abspath(options.program))
            said = pupil.listen(said_any(button(focused)), HEARD_WITHIN)
            texts = [u.text for u in said]
            window, control = frame(caption), button(focused)
            named = [i for i, text in enumerate(texts) if spoken_as(window, text)]
            if not named:
                raise Failure(f"Orca never named the menu (it said {texts!r})")
            if not any(spoken_as(control, text) for text in texts[named[0]:]):
                raise Failure(f"Orca named the menu but not the focused button {focused!r} "
                              f"after it (it said {texts!r})")
            print(f"Orca said {window!r}, then {control!r}, with the bus late")
    except (DesktopError, Failure, TimeoutError, subprocess.TimeoutExpired) as error:
        print(f"screen_reader_late_bus: FAILED: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        print("screen_reader_late_bus: interrupted", file=sys.stderr)
        return 130
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
    print("screen_reader_late_bus: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
