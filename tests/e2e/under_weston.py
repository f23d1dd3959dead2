#!/usr/bin/python3
"""Runs a command on Qt's Wayland platform under a weston of its own.

    under_weston.py [--nested] COMMAND [ARGUMENTS...]

weston on its headless backend (--nested: in a private X server, which gives it
a seat with a keyboard and a pointer), a session bus and the accessibility bus are
started for the command (desktop.py) and ended by process id when it ends; the
command gets WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland and no DISPLAY. Exits with
the command's status.
"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is

from desktop import Desktop, DesktopError  # noqa: E402


def main():
    argv = sys.argv[1:]
    nested = argv[:1] == ["--nested"]
    argv = argv[nested:]
    if not argv:
        sys.exit("usage: " + __doc__.strip().splitlines()[2].strip())
    try:
        with Desktop(wayland="nested" if nested else True) as desk:
            env = dict(os.environ)
            env.pop("DISPLAY", None)
            env.update(desk.program_env())
            command = desk.start(argv, env=env)
            return command.wait()
    except DesktopError as error:
        print(f"under_weston: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        return 130


if __name__ == "__main__":
    sys.exit(main())
