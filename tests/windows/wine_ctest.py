#!/usr/bin/python3
"""The tests of the Windows build under Wine, on a private X screen:

    wine_ctest.py BUILD [CTEST ARGUMENT ...]

runs ctest in BUILD (configured by make windows, whose emulator is Wine) with the
display and the throwaway prefix of a WineDesktop, so that the widget tests run
on Qt's windows platform as the program does on a school's machine. Exits with
ctest's status; 1 with one line when the screen or Wine cannot be set up.
"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is
from wine_desktop import DesktopError, WineDesktop  # noqa: E402


def main():
    if len(sys.argv) < 2 or not os.path.isfile(os.path.join(sys.argv[1], "CTestTestfile.cmake")):
        sys.exit("wine_ctest: give the Windows build folder (make windows makes build-windows)")
    build, arguments = sys.argv[1], sys.argv[2:]
    try:
        # Windows activate at once where Wine draws their frames: the widget tests
        # wait for each window they open to become active.
        with WineDesktop(wine_frames=True) as desk:
            ctest = desk.run(["ctest", "--test-dir", build, "--output-on-failure", *arguments])
            return ctest.wait()
    except DesktopError as error:
        print(f"wine_ctest: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt as interrupt:
        print(f"wine_ctest: {interrupt}", file=sys.stderr)
        return 130


if __name__ == "__main__":
    sys.exit(main())
