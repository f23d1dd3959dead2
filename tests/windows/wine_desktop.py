"""A private X screen with Wine on it, for running the Windows program as a school's PC
would: Xvfb on a display of its own, a throwaway 64-bit Wine prefix made by wineboot
(no Mono, no Gecko, no menu entries written into a home), and no window manager, as on
Windows the system draws the frames and places the windows where they ask.

    with WineDesktop() as desk:
        program = desk.start(["C:/path/or/unix/path/to/program.exe"])

Every process started is put in a session of its own and told to die with us
(PR_SET_PDEATHSIG); we are the subreaper of whatever Wine forks away (wineserver,
services.exe, explorer.exe ...), so on leaving the `with` block, also after an error, a
timeout or a signal, `wineserver -k` ends Wine, and then every process still descended
from us is ended by its pid, the X server last, and the temporary home removed.
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

SCREEN = "1280x1024x24"
XVFB_TIMEOUT = 15.0      # seconds for the X server to come up
WINEBOOT_TIMEOUT = 120.0  # the first start of a prefix takes 10-20 s, longer on 2 cores
END_TIMEOUT = 10.0       # seconds for wineserver -k and the X server to end

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


class DesktopError(RuntimeError):
    """The private screen or Wine could not be set up; the message says which part."""


def _tool(*candidates):
    for candidate in candidates:
        path = shutil.which(candidate) or (candidate if os.access(candidate, os.X_OK) else None)
        if path:
            return path
    raise DesktopError(f"{candidates[0]} not found (Debian's wine64, xvfb: "
                       "scripts/setup-debian.sh installs them)")


def _own_session_dying_with_us():
    """In the child before exec: a session and process group of its own, so that a
    Ctrl+C in a terminal reaches only us, and SIGKILL when we die however we die."""
    os.setsid()
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def _descendants():
    """Our descendants, children before grandchildren, from /proc."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, ValueError, IndexError):
                continue
    found, frontier = [], [os.getpid()]
    while frontier:
        frontier = [pid for pid, parent in parents.items() if parent in frontier]
        found += frontier
    return found


class WineDesktop:
    def __init__(self, screen=SCREEN, wine_frames=False):
        """wine_frames: Wine draws the windows' frames and activates them itself (its
        X11 driver's Managed=N); otherwise each window is an X window of just its
        client area, at the place it asks for."""
        self.screen = screen
        self.wine_frames = wine_frames
        self.env = {}
        self.home = None
        self._xvfb = None
        self._old_handlers = {}
        self.wine = _tool("wine64", "/usr/lib/wine/wine64")
        self.wineserver = _tool("/usr/lib/wine/wineserver64", "wineserver")
        self.xvfb = _tool("Xvfb")

    # --- starting -------------------------------------------------------------

    def __enter__(self):
        for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            self._old_handlers[signum] = signal.signal(signum, self._on_signal)
        _libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        try:
            self.home = tempfile.mkdtemp(prefix="quiz-wine-")
            self.env = {
                "PATH": "/usr/local/bin:/usr/bin:/bin",
                "HOME": self.home,
                "LANG": "C.UTF-8",
                "WINEPREFIX": os.path.join(self.home, "prefix"),
                "WINEARCH": "win64",
                "WINEDEBUG": "-all",
                # No Mono or Gecko installer, no menu entries or file associations.
                "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
                "OMP_THREAD_LIMIT": "1",  # tesseract: one thread is faster on a small crop
            }
            self._start_xvfb()
            self._make_prefix()
        except BaseException:
            self._end()
            raise
        return self

    def __exit__(self, *exc):
        self._end()
        return False

    def _on_signal(self, signum, _frame):
        raise KeyboardInterrupt(f"interrupted by {signal.Signals(signum).name}")

    def _spawn(self, command, **kwargs):
        return subprocess.Popen(command, env=self.env, preexec_fn=_own_session_dying_with_us,
                                **kwargs)

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        try:
            self._xvfb = self._spawn(
                [self.xvfb, "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            data, deadline = b"", time.monotonic() + XVFB_TIMEOUT
            while not data.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise DesktopError(f"Xvfb did not start within {XVFB_TIMEOUT:.0f} s")
                chunk = os.read(read_end, 64)
                if not chunk:
                    raise DesktopError("Xvfb ended before it named its display")
                data += chunk
            self.env["DISPLAY"] = ":" + data.decode().strip()
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def _make_prefix(self):
        started = time.monotonic()
        boot = self._spawn([self.wine, "wineboot", "--init"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            _, errors = boot.communicate(timeout=WINEBOOT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise DesktopError(f"wineboot did not make the prefix within {WINEBOOT_TIMEOUT:.0f} s")
        if boot.returncode != 0 or not os.path.isdir(
                os.path.join(self.env["WINEPREFIX"], "drive_c", "windows")):
            last = errors.decode(errors="replace").strip().splitlines()[-1:] or ["no message"]
            raise DesktopError(f"wineboot failed (status {boot.returncode}): {last[0]}")
        if not self.wine_frames:
            self.prefix_seconds = time.monotonic() - started
            return
        # Wine places and activates its windows itself and draws their frames, as
        # Windows does; left to wait for a window manager's focus message, which no
        # manager sends here, every window shown takes two seconds to become active.
        unmanaged = subprocess.run(
            [self.wine, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed",
             "/d", "N", "/f"], env=self.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, timeout=WINEBOOT_TIMEOUT,
            preexec_fn=_own_session_dying_with_us)
        if unmanaged.returncode != 0:
            raise DesktopError("wine reg add could not let Wine manage its own windows")
        self.prefix_seconds = time.monotonic() - started

    def run(self, command):
        """A program of this machine (ctest) with this desktop's display and prefix;
        ended with the desktop."""
        env = dict(self.env, PATH=os.environ.get("PATH", self.env["PATH"]))
        return subprocess.Popen(command, env=env, preexec_fn=_own_session_dying_with_us)

    def start(self, arguments):
        """The program under Wine; what it writes goes to self.program_log (a file, which
        never fills up as a pipe would)."""
        self.program_log = os.path.join(self.home, "program.log")
        with open(self.program_log, "wb") as log:
            return self._spawn([self.wine] + arguments, stdout=log, stderr=subprocess.STDOUT)

    # --- ending ---------------------------------------------------------------

    def _end(self):
        try:
            if "WINEPREFIX" in self.env and os.path.isdir(self.env["WINEPREFIX"]):
                subprocess.run([self.wineserver, "-k"], env=self.env, timeout=END_TIMEOUT,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               preexec_fn=_own_session_dying_with_us)
        except (OSError, subprocess.TimeoutExpired):
            pass  # whatever is left is ended by pid below
        finally:
            self._end_descendants()
            for signum, handler in self._old_handlers.items():
                signal.signal(signum, handler)
            self._old_handlers = {}
            if self.home:
                shutil.rmtree(self.home, ignore_errors=True)
                self.home = None

    def _end_descendants(self):
        """Wine's processes, then the X server, each by its pid, and reaped."""
        xvfb = self._xvfb.pid if self._xvfb else None
        for last in (False, True):
            pids = [pid for pid in _descendants() if (pid == xvfb) == last]
            for pid in pids:
                _signal(pid, signal.SIGTERM)
            deadline = time.monotonic() + END_TIMEOUT
            for pid in pids:
                while not _gone(pid):
                    if time.monotonic() > deadline:
                        _signal(pid, signal.SIGKILL)
                    time.sleep(0.02)
        if self._xvfb and self._xvfb.returncode is None:
            self._xvfb.returncode = -signal.SIGTERM  # reaped above


def _signal(pid, signum):
    try:
        os.kill(pid, signum)
    except ProcessLookupError:
        pass


def _gone(pid):
    """True once the process has ended: reaped here when it is our child (also by
    subreaping), else ended or a zombie its own parent will reap."""
    try:
        if os.waitpid(pid, os.WNOHANG)[0] == pid:
            return True
    except ChildProcessError:
        pass
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True
