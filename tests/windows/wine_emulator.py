#!/usr/bin/python3
"""The emulator of the Windows build's tests (CMAKE_CROSSCOMPILING_EMULATOR of the
windows preset): ctest starts each test program as

    wine_emulator.py PROGRAM.exe [ARGUMENT ...]

and it runs under Wine on a private X screen with a throwaway prefix of its own (a
WineDesktop), so the widget tests run on Qt's windows platform as the program does on
a school's machine, and test programs may run side by side (ctest -j). The locale
ctest gives the test (LANG, LC_*) reaches the program; nothing else of the caller's
environment does. Exits with the program's status; 1 with one line when the screen or
Wine cannot be set up.
"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is
from wine_desktop import DesktopError, WineDesktop  # noqa: E402


def caller_locale():
    return {name: value for name, value in os.environ.items()
            if name in ("LANG", "LANGUAGE") or name.startswith("LC_")}


def main():
    if len(sys.argv) < 2:
        sys.exit("wine_emulator: give the Windows program to run, and its arguments")
    program, arguments = sys.argv[1], sys.argv[2:]
    if not os.path.isfile(program):
        sys.exit(f"wine_emulator: no program {program}")
    try:
        # Windows activate at once where Wine draws their frames: the widget tests
        # wait for each window they open to become active.
        with WineDesktop(wine_frames=True) as desk:
            desk.env.update(caller_locale())
            return desk.run([desk.wine, program, *arguments]).wait()
    except DesktopError as error:
        print(f"wine_emulator: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt as interrupt:
        print(f"wine_emulator: {interrupt}", file=sys.stderr)
        return 130


if __name__ == "__main__":
    sys.exit(main())
