"""Wine on a private X screen, for running the Windows program as a school's PC
would: the desktop of tests/e2e/desktop.py with its X server alone (no buses, no
window manager: on Windows the system draws the frames and places the windows where
they ask), and a throwaway 64-bit Wine prefix in its home made by wineboot (no Mono,
no Gecko, no menu entries written into a home).

    with WineDesktop() as desk:
        program = desk.start(["C:/path/or/unix/path/to/program.exe"])

What is Wine's own is here: the prefix, its registry settings, and `wineserver -k`
before the desktop ends every process still below us by its pid, the X server last.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop import Desktop, DesktopError  # noqa: E402,F401 (DesktopError: for the callers)

WINEBOOT_TIMEOUT = 120.0  # the first start of a prefix takes 10-20 s, longer on 2 cores
END_TIMEOUT = 10.0        # seconds for wineserver -k


def _tool(*candidates):
    for candidate in candidates:
        path = shutil.which(candidate) or (candidate if os.access(candidate, os.X_OK) else None)
        if path:
            return path
    raise DesktopError(f"{candidates[0]} not found (Debian's wine64: "
                       "scripts/setup-debian.sh installs it)")


class WineDesktop(Desktop):
    def __init__(self, wine_frames=False):
        """wine_frames: Wine draws the windows' frames and activates them itself (its
        X11 driver's Managed=N); otherwise each window is an X window of just its
        client area, at the place it asks for."""
        super().__init__(buses=False)
        self.wine_frames = wine_frames
        self.wine = _tool("wine64", "/usr/lib/wine/wine64")
        self.wineserver = _tool("/usr/lib/wine/wineserver64", "wineserver")
        self.prefix_seconds = None

    def __enter__(self):
        super().__enter__()
        try:
            self.env.update({
                "WINEPREFIX": os.path.join(self.home, "prefix"),
                "WINEARCH": "win64",
                "WINEDEBUG": "-all",
                # No Mono or Gecko installer, no menu entries or file associations.
                "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
                "OMP_THREAD_LIMIT": "1",  # tesseract: one thread is faster on a small crop
            })
            self._make_prefix()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _wine(self, arguments, what):
        """A Wine command that ends by itself; its last line of errors on failure."""
        command = super().start([self.wine, *arguments], env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            _, errors = command.communicate(timeout=WINEBOOT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise DesktopError(f"{what} did not end within {WINEBOOT_TIMEOUT:.0f} s")
        if command.returncode != 0:
            last = errors.decode(errors="replace").strip().splitlines()[-1:] or ["no message"]
            raise DesktopError(f"{what} failed (status {command.returncode}): {last[0]}")

    def _make_prefix(self):
        started = time.monotonic()
        self._wine(["wineboot", "--init"], "wineboot")
        if not os.path.isdir(os.path.join(self.env["WINEPREFIX"], "drive_c", "windows")):
            raise DesktopError("wineboot made no prefix")
        if self.wine_frames:
            # Wine places and activates its windows itself and draws their frames, as
            # Windows does; left to wait for a window manager's focus message, which no
            # manager sends here, every window shown takes two seconds to become active.
            self._wine(["reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed",
                        "/d", "N", "/f"], "wine reg add (Wine managing its own windows)")
        self.prefix_seconds = time.monotonic() - started

    def run(self, command):
        """A program of this machine (ctest) with this desktop's display and prefix;
        ended with the desktop."""
        path = os.environ.get("PATH", self.env["PATH"])
        return super().start(command, env=dict(self.env, PATH=path))

    def start(self, arguments):
        """The program under Wine; what it writes goes to self.program_log (a file, which
        never fills up as a pipe would)."""
        self.program_log = os.path.join(self.home, "program.log")
        with open(self.program_log, "wb") as log:
            return super().start([self.wine, *arguments], env=self.env, stdout=log,
                                 stderr=subprocess.STDOUT)

    def __exit__(self, exc_type, exc, tb):
        # Wine's server first, which ends the prefix's processes as Windows would
        # at a shutdown; what is left is ended by pid below.
        try:
            if self.home and os.path.isdir(self.env.get("WINEPREFIX", "")):
                subprocess.run([self.wineserver, "-k"], env=self.env, timeout=END_TIMEOUT,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except (OSError, subprocess.TimeoutExpired):
            pass
        return super().__exit__(exc_type, exc, tb)
