"""A private desktop for driving the quiz as a pupil would.

Desktop() starts its own X server (Xvfb on a free display), a session bus and the
accessibility bus, all in a fresh temporary home; with window_manager="openbox" or
"xfwm4" also that window manager, as a pupil's desktop has one; with session="GNOME"
or "XFCE" the programs started run as in that desktop session. Desktop(wayland=True)
has Debian's weston on its headless backend in place of the X server, and the programs
run on Qt's Wayland platform; dpi=144 puts Xft.dpi into the X server's resources and
scale=1.5 gives the programs QT_SCALE_FACTOR, the two ways a desktop scales.
Desktop(wayland="nested") runs weston in a window of a
private X server instead (its X11 backend), which gives weston a seat: the pointer of
that X server, driven with xdotool, is weston's pointer. On leaving
the `with` block, also after an error, a timeout or Ctrl+C, every process it started
and everything they forked is ended by process id and the temporary home removed.

    with Desktop() as desk:
        program = desk.start(["/path/to/morvalis-quiz"])
        ...                      # desk.env has DISPLAY and DBUS_SESSION_BUS_ADDRESS

Desktop(xsettings={"Net/DoubleClickTime": 1000}) has Debian's xsettingsd publish those
integer settings as XSETTINGS on the X server, as a desktop's settings daemon does.
Desktop(other_screen=True) gives the X server three screens and the programs the one
whose number differs from the display's (DISPLAY=:N.1, or :1.2), as a multi-head
terminal server does; the settings are then published on that screen alone, and
x_screen is its number (0 otherwise). Desktop(buses=False) is the X server alone, for
programs that need no bus (Wine's: tests/windows/wine_desktop.py builds on this class).

This is the one module that starts a private desktop: every harness and script in
Python stands on it.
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
START_TIMEOUT = 15.0  # seconds for each helper to come up
NESTED_STRIP = 32  # pixels of the X screen right of a nested weston's window
# Settings of the caller that the programs under test keep: the sanitizer run's.
PASSED_ON = ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")

# The window managers a school's Debian desktop has, as started on a bare X server.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
}
# The settings service a window manager reads at start, through the session bus; in
# a session it runs before any program starts. A window mapped while xfwm4 still
# waits for its settings is not made active.
WINDOW_MANAGER_SETTINGS = {"xfwm4": "org.xfce.Xfconf"}


class DesktopError(RuntimeError):
    """The private desktop could not be started; the message says which part failed."""


def _read_lines(fd, count, timeout, what):
    """Reads `count` lines from a pipe within `timeout` seconds; they may come
    in one piece or in several."""
    data = b""
    deadline = time.monotonic() + timeout
    while data.count(b"\n") < count:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise DesktopError(f"{what} did not answer within {timeout:.0f} s")
        chunk = os.read(fd, 4096)
        if not chunk:
            raise DesktopError(f"{what} ended before it answered")
        data += chunk
    return data.decode().split("\n")[:count]


def _processes():
    """Each process as (pid, parent, process group, session), through /proc."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # The command name may hold spaces; fields after it are fixed.
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        yield int(entry), int(fields[1]), int(fields[2]), int(fields[3])


def _children_of(pids, groups=()):
    """The processes whose parent is one of `pids`, or whose parent is us and whose
    process group is one of `groups` (helpers a daemon forked away)."""
    me = os.getpid()
    return [pid for pid, parent, group, _ in _processes()
            if parent in pids or (parent == me and group in groups)]


def _become_subreaper():
    """Daemons that fork away (dbus-daemon --fork) stay our descendants."""
    PR_SET_CHILD_SUBREAPER = 36
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except OSError:
        pass  # without it, the pids the daemons print are still ended


def _sessions_of(sessions):
    """The processes that belong to one of `sessions`."""
    return [pid for pid, _, _, session in _processes() if session in sessions]


class _Watch:
    """A process that outlives the harness: when the harness dies before it has
    ended what it started (SIGKILL, a crash of the interpreter), the watch kills
    every process of the sessions it was told of. Each program a desktop starts
    leads a session of its own, which its helpers stay in."""

    def __init__(self):
        read, self._write = os.pipe()
        self._pid = os.fork()
        if self._pid == 0:
            os.close(self._write)
            os.setsid()  # not in the harness's group: a signal to it spares the watch
            for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
                signal.signal(signum, signal.SIG_IGN)
            sessions, rest = set(), b""
            while True:
                data = os.read(read, 4096)
                if not data:
                    break
                *lines, rest = (rest + data).split(b"\n")
                for line in lines:
                    (sessions.add if line[:1] == b"+" else sessions.discard)(int(line[1:]))
            for pid in _sessions_of(sessions):
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass
            os._exit(0)
        os.close(read)

    @property
    def pid(self):
        return self._pid

    def started(self, pid):
        os.write(self._write, b"+%d\n" % pid)

    def ended(self, pid):
        os.write(self._write, b"-%d\n" % pid)

    def close(self):
        os.close(self._write)
        os.waitpid(self._pid, 0)


class Desktop:
    def __init__(self, screen=SCREEN, window_manager=None, session=None, wayland=False,
                 dpi=None, scale=None, xsettings=None, other_screen=False, buses=True):
        if window_manager is not None and window_manager not in WINDOW_MANAGERS:
            raise DesktopError(f"unknown window manager {window_manager!r}; "
                               f"known: {', '.join(WINDOW_MANAGERS)}")
        self.screen = screen
        self.window_manager = window_manager
        self.session = session  # XDG_CURRENT_DESKTOP of the programs: GNOME, XFCE
        self.wayland = wayland
        self._passed_on = {name: os.environ[name] for name in PASSED_ON if name in os.environ}
        self.dpi = dpi      # Xft.dpi in the X server's resources, as a desktop's settings set it
        self.scale = scale  # QT_SCALE_FACTOR of the programs
        if wayland and window_manager:
            raise DesktopError("weston is its own window manager; name none with wayland")
        self.xsettings = dict(xsettings or {})  # published as XSETTINGS: name -> integer
        if wayland and self.xsettings:
            raise DesktopError("XSETTINGS are published on an X server; name none with wayland")
        if wayland and other_screen:
            raise DesktopError("an X screen of another number is an X server's; none on wayland")
        self.other_screen = other_screen
        self.x_screen = 0  # the screen of the programs, DISPLAY's screen number
        self.buses = buses  # the session bus and the accessibility bus
        self.env = {}
        self._pids = []  # everything started, in order
        self.home = None  # the temporary home, removed at the end
        self._old_handlers = {}
        self._watch = None

    # --- starting -------------------------------------------------------------

    def __enter__(self):
        for signum in (signal.SIGTERM, signal.SIGHUP):
            self._old_handlers[signum] = signal.signal(signum, self._on_signal)
        _become_subreaper()
        self._watch = _Watch()
        try:
            self.home = tempfile.mkdtemp(prefix="quiz-desktop-")
            runtime = os.path.join(self.home, "run")
            os.mkdir(runtime, 0o700)
            self.env = {
                "PATH": "/usr/local/bin:/usr/bin:/bin",
                "HOME": self.home,
                "XDG_RUNTIME_DIR": runtime,
                "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
                "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
                "XDG_DATA_HOME": os.path.join(self.home, "data"),
                "LANG": "C.UTF-8",
                "LC_ALL": "C.UTF-8",
            }
            if self.wayland in (False, "nested"):
                self._start_x()
            if self.xsettings:
                self._start_xsettings()
            if self.wayland:
                self._start_weston()
            if self.buses:
                self._start_session_bus()
                self._start_accessibility_bus()
            if self.window_manager:
                self._start_window_manager()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _spawn(self, argv, **kwargs):
        try:
            process = subprocess.Popen(
                argv, env=self.env, stdin=subprocess.DEVNULL, start_new_session=True, **kwargs
            )
        except OSError as error:
            raise DesktopError(f"cannot start {argv[0]}: {error.strerror}") from None
        self._pids.append(process.pid)
        self._watch.started(process.pid)
        return process

    def _start_x(self):
        screen = self.screen
        if self.wayland == "nested":
            # A strip right of weston's window, for the pointer to leave it and
            # come back: weston takes the pointer when it enters its window.
            width, rest = screen.split("x", 1)
            screen = f"{int(width) + NESTED_STRIP}x{rest}"
        screens = ["-screen", "0", screen]
        if self.other_screen:
            screens += ["-screen", "1", screen, "-screen", "2", screen]
        read_fd, write_fd = os.pipe()
        try:
            self._spawn(
                ["Xvfb", "-displayfd", str(write_fd), *screens, "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_fd,),
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            )
            os.close(write_fd)
            write_fd = -1
            (display,) = _read_lines(read_fd, 1, START_TIMEOUT, "Xvfb")
        finally:
            os.close(read_fd)
            if write_fd >= 0:
                os.close(write_fd)
        if self.other_screen:
            # Never the first screen, whose settings a program that ignores the
            # screen number would find, nor the display's own number.
            self.x_screen = 2 if display == "1" else 1
        self.env["DISPLAY"] = f":{display}.{self.x_screen}" if self.other_screen else f":{display}"
        if self.dpi:
            self._set_x_resources(f"Xft.dpi:\t{self.dpi}\n")

    def _set_x_resources(self, resources):
        """What xrdb -merge would leave on the root window (RESOURCE_MANAGER)."""
        from Xlib import Xatom, display as xdisplay  # python3-xlib, only when asked
        x = xdisplay.Display(self.env["DISPLAY"])
        try:
            x.screen().root.change_property(x.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                            resources.encode("ascii"))
            x.sync()
        finally:
            x.close()

    def _start_xsettings(self):
        """xsettingsd with a configuration of our own; ready once it owns the
        selection of the screen's settings and has published them there."""
        from Xlib import X, display as xdisplay  # python3-xlib, only when asked
        config = os.path.join(self.home, "xsettingsd.conf")
        with open(config, "w", encoding="ascii") as settings:
            settings.writelines(f"{name} {int(value)}\n" for name, value in self.xsettings.items())
        screen = [f"--screen={self.x_screen}"] if self.other_screen else []
        daemon = self._spawn(["xsettingsd", f"--config={config}", *screen],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        x = xdisplay.Display(self.env["DISPLAY"])
        try:
            selection = x.intern_atom(f"_XSETTINGS_S{self.x_screen}")
            published = x.intern_atom("_XSETTINGS_SETTINGS")
            deadline = time.monotonic() + START_TIMEOUT
            while True:
                owner = x.get_selection_owner(selection)
                if owner != X.NONE and owner.get_full_property(published, published):
                    return
                if daemon.poll() is not None:
                    raise DesktopError(f"xsettingsd ended at start with status {daemon.returncode}")
                if time.monotonic() > deadline:
                    raise DesktopError("xsettingsd did not publish its settings")
                time.sleep(0.02)
        finally:
            x.close()

    def _start_weston(self):
        """weston on its headless backend (or nested: its X11 backend on our X
        server, drawing with pixman), with a configuration of our own, its socket
        in our runtime directory; ready once the socket is there."""
        width, height = self.screen.split("x")[:2]
        socket = "quiz-wayland"
        backend = ["--backend=x11-backend.so", "--use-pixman"] if self.wayland == "nested" \
            else ["--backend=headless-backend.so"]
        # No animations: a window is on the screen as soon as it is shown, and
        # gone as soon as it is hidden; no panel.
        config = os.path.join(self.home, "weston.ini")
        with open(config, "w", encoding="ascii") as ini:
            ini.write("[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                      "focus-animation=none\npanel-position=none\n")
        weston = self._spawn(
            ["weston", *backend, f"--socket={socket}", f"--config={config}",
             "--idle-time=0", f"--width={width}", f"--height={height}",
             f"--log={os.path.join(self.home, 'weston.log')}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        )
        path = os.path.join(self.env["XDG_RUNTIME_DIR"], socket)
        deadline = time.monotonic() + START_TIMEOUT
        while not os.path.exists(path):
            if weston.poll() is not None:
                raise DesktopError(f"weston ended at start with status {weston.returncode}")
            if time.monotonic() > deadline:
                raise DesktopError("weston did not open its socket")
            time.sleep(0.02)
        self.env["WAYLAND_DISPLAY"] = socket
        self.weston = weston

    def _start_session_bus(self):
        # Not forked away: the daemon stays our child, known by its pid from the
        # start, even if it fails before it answers.
        daemon = self._spawn(
            # The system's session configuration (it finds org.a11y.Bus), with the
            # socket in our own runtime directory.
            ["dbus-daemon", "--session", f"--address=unix:dir={self.env['XDG_RUNTIME_DIR']}",
             "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
        )
        (address,) = _read_lines(daemon.stdout.fileno(), 1, START_TIMEOUT, "dbus-daemon")
        daemon.stdout.close()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self):
        self._spawn(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self._await_bus_name("org.a11y.Bus", "the accessibility bus (org.a11y.Bus) did not start")

    def _await_bus_name(self, name, failure):
        """Waits until `name` has an owner on the session bus. Asking the name's
        owner, not for the name itself, so that the bus does not start a second
        instance of its service."""
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            answer = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                 f"string:{name}"],
                env=self.env, capture_output=True, text=True, timeout=START_TIMEOUT,
            )
            if answer.stdout.split() == ["boolean", "true"]:
                return
            if time.monotonic() > deadline:
                raise DesktopError(failure)
            time.sleep(0.02)

    def _start_window_manager(self):
        """Starts the window manager; ready once it has announced itself on the
        root window (_NET_SUPPORTING_WM_CHECK, which both set when they manage)."""
        manager = self._spawn(WINDOW_MANAGERS[self.window_manager],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            answer = subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                env=self.env, capture_output=True, text=True, timeout=START_TIMEOUT,
            )
            if "window id" in answer.stdout:
                break
            if manager.poll() is not None:
                raise DesktopError(f"{self.window_manager} ended at start with status "
                                   f"{manager.returncode}")
            if time.monotonic() > deadline:
                raise DesktopError(f"{self.window_manager} did not take the screen")
            time.sleep(0.05)
        settings = WINDOW_MANAGER_SETTINGS.get(self.window_manager)
        if settings:
            self._await_bus_name(settings, f"{self.window_manager}'s settings ({settings}) "
                                 "did not start")

    def program_env(self):
        """The environment for a program under test: this desktop, accessibility on."""
        env = dict(self.env)
        env.update({
            "QT_QPA_PLATFORM": "wayland" if self.wayland else "xcb",
            "QT_ACCESSIBILITY": "1",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        if self.session:
            env["XDG_CURRENT_DESKTOP"] = self.session
        if self.wayland:
            env.pop("DISPLAY", None)  # the program sees weston alone
        if self.scale:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        env.update(self._passed_on)
        return env

    def adopt(self):
        """Gives this process the desktop's environment and nothing else, so that
        libraries that find their display and buses through it at first use
        (AT-SPI, python-xlib) see this desktop and no other."""
        os.environ.clear()
        os.environ.update(self.env)

    def start(self, argv, **kwargs):
        """Starts a program on this desktop; it is ended with the desktop."""
        kwargs.setdefault("env", self.program_env())
        try:
            process = subprocess.Popen(
                argv, stdin=subprocess.DEVNULL, start_new_session=True, **kwargs
            )
        except OSError as error:
            raise DesktopError(f"cannot start {argv[0]}: {error.strerror}") from None
        self._pids.append(process.pid)
        self._watch.started(process.pid)
        return process

    # --- stopping -------------------------------------------------------------

    def _on_signal(self, signum, frame):
        raise KeyboardInterrupt(f"signal {signum}")

    @staticmethod
    def _tree(pid):
        """The process and all its descendants; every process started here leads
        its own process group, which finds those that were forked away."""
        found, frontier = set(), {pid}
        while frontier:
            found |= frontier
            frontier = set(_children_of(frontier, groups={pid})) - found
        return found - {os.getpid()}

    def _end(self, pids):
        """Ends the processes: SIGTERM, then SIGKILL for those still there."""
        for signum in (signal.SIGTERM, signal.SIGKILL):
            alive = []
            for pid in pids:
                try:
                    os.kill(pid, signum)
                    alive.append(pid)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 3.0
            while alive and time.monotonic() < deadline:
                alive = [pid for pid in alive if not self._reaped(pid)]
                if alive:
                    time.sleep(0.02)
            pids = alive
            if not pids:
                return

    def _descendants(self):
        """Every process below us but the watch, also those that left the session
        and the process group they were started in (a daemon that made a session of
        its own, as Wine's server does); we are their subreaper."""
        parents = {pid: parent for pid, parent, _, _ in _processes()}
        found, frontier = set(), {os.getpid()}
        while frontier:
            frontier = {pid for pid, parent in parents.items() if parent in frontier} - found
            found |= frontier
        return found - {self._watch.pid if self._watch else None}

    def __exit__(self, exc_type, exc, tb):
        # Last started first: the programs end while their buses and the X server
        # still run, the X server last.
        ended = set()
        for pid in reversed(self._pids):
            if pid == self._pids[0]:
                # Before the display server: whatever else is still below us.
                rest = self._descendants() - ended - {pid}
                self._end(sorted(rest, reverse=True))
                ended |= rest
            tree = self._tree(pid) - ended
            self._end(sorted(tree, reverse=True))
            ended |= tree
        # Helpers killed under a parent that died meanwhile come back to us.
        for pid in ended:
            self._reaped(pid)
        for pid in self._pids:
            self._watch.ended(pid)
        if self._watch:
            self._watch.close()
            self._watch = None
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None
        for signum, handler in self._old_handlers.items():
            signal.signal(signum, handler)
        self._pids = []
        return False

    @staticmethod
    def _reaped(pid):
        """True once the process is gone (reaping it if it was our child)."""
        try:
            done, _ = os.waitpid(pid, os.WNOHANG)
            if done:
                return True
        except ChildProcessError:
            pass  # not our child: look in /proc
        try:
            with open(f"/proc/{pid}/stat") as stat:
                return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
        except OSError:
            return True
