#!/usr/bin/python3
"""Runs a command on Qt's Wayland platform under a weston of its own.

    under_weston.py [--nested] COMMAND [ARGUMENTS...]

weston on its headless backend (--nested: in a private X server, which gives it
a seat with a keyboard and a pointer), a session bus and the accessibility bus are
started for the command (desktop.py) and ended by process id when it ends; the
command gets WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland and no DISPLAY. Exits with
the command's status.

weston 14 (Debian 13) now and then ends on a segmentation fault of its own: an idle
callback sends a configure to a toplevel whose resource is already freed, as windows
are hidden and shown. The command then fails for a fault that is not its own, so
when weston has ended by a signal under a command that failed, this is said in one
line and the command runs once more, on a new weston. A command that fails with
weston alive, or fails again, fails.
"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is

from desktop import Desktop, DesktopError  # noqa: E402


def run(argv, nested):
    """The command's status, and the signal weston ended on under it (or None)."""
    with Desktop(wayland="nested" if nested else True) as desk:
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.update(desk.program_env())
        status = desk.start(argv, env=env).wait()
        ended = desk.weston.poll()
        return status, -ended if ended is not None and ended < 0 else None


def main():
    argv = sys.argv[1:]
    nested = argv[:1] == ["--nested"]
    argv = argv[nested:]
    if not argv:
        sys.exit("usage: " + __doc__.strip().splitlines()[2].strip())
    try:
        status, crash = run(argv, nested)
        if status != 0 and crash:
            print(f"under_weston: weston ended on signal {crash} under the command; "
                  "once more on a new weston", file=sys.stderr)
            status, _ = run(argv, nested)
        return status
    except DesktopError as error:
        print(f"under_weston: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        return 130


if __name__ == "__main__":
    sys.exit(main())
