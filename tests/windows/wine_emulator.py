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

ctest ends a test that overruns its timeout with SIGKILL, which leaves no time to
remove the prefix (about 700 MB). So each run keeps its desktop's home in a folder of
its own under TMPDIR/quiz-wine-tests, locked (flock) while it runs, and removes there
every folder whose lock nobody holds: what a killed run left.
"""

import fcntl
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # leaves the source folder as it is
from wine_desktop import DesktopError, WineDesktop  # noqa: E402

UNLOCKED_GRACE = 60.0  # seconds: a folder left unlocked longer is a killed run's


def caller_locale():
    return {name: value for name, value in os.environ.items()
            if name in ("LANG", "LANGUAGE") or name.startswith("LC_")}


def own_folder():
    """A locked folder for this run's desktop, after removing the unlocked ones that
    are older than a run takes to lock its own."""
    root = os.path.join(tempfile.gettempdir(), "quiz-wine-tests")
    os.makedirs(root, exist_ok=True)
    for name in os.listdir(root):
        left = os.path.join(root, name)
        try:
            lock = os.open(left, os.O_RDONLY | os.O_DIRECTORY)
        except OSError:
            continue
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            if time.time() - os.fstat(lock).st_mtime > UNLOCKED_GRACE:
                shutil.rmtree(left, ignore_errors=True)
        except BlockingIOError:
            pass  # a run under way
        finally:
            os.close(lock)
    folder = tempfile.mkdtemp(prefix="run-", dir=root)
    lock = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    fcntl.flock(lock, fcntl.LOCK_EX)
    return folder, lock


def main():
    if len(sys.argv) < 2:
        sys.exit("wine_emulator: give the Windows program to run, and its arguments")
    program, arguments = sys.argv[1], sys.argv[2:]
    if not os.path.isfile(program):
        sys.exit(f"wine_emulator: no program {program}")
    folder, lock = own_folder()
    tempfile.tempdir = folder  # where the desktop makes its home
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
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        os.close(lock)


if __name__ == "__main__":
    sys.exit(main())
