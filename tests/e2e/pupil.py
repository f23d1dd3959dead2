"""A pupil at the quiz's screen: sees through the accessibility tree (AT-SPI) and
the X server, acts with the mouse and the keyboard through the X server (xdotool),
and, under a window manager, with the close button on a window's frame.

Nothing here reaches into the program: what the pupil reads is what the windows
show to a screen reader and to the window system.
"""

import collections
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
from Xlib import X, display as xdisplay, error as xerror  # noqa: E402

from desktop import NESTED_STRIP  # noqa: E402

POLL = 0.02  # seconds between two looks at the screen
WAIT = 10.0  # seconds before a look that never comes true fails


class Failure(AssertionError):
    """What the pupil expected and what the screen showed instead."""


class Focus(collections.namedtuple("Focus", "role name")):
    """The control that has the keyboard focus: its role and its name."""

    def __repr__(self):
        return f"{self.role.value_nick} {self.name!r}"


def wait_for(what, look, timeout=WAIT):
    """Looks until `look()` gives what was expected and returns it; fails after
    `timeout` seconds. A look that is not there yet returns None, False or a text
    saying what it saw instead, which the failure message quotes."""
    deadline = time.monotonic() + timeout
    seen = None
    while True:
        try:
            seen = look()
        except gi.repository.GLib.Error as error:  # the tree changed under us
            seen = f"(AT-SPI: {error.message})"
        except (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch) as error:
            seen = f"(X: a window went away: {error.__class__.__name__})"
        if seen is not None and seen is not False and not isinstance(seen, str):
            return seen
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not seen within {timeout:.0f} s (last seen: {seen!r})")
        time.sleep(POLL)


def _showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def _role_named_by_program(accessible):
    """The name of the accessible's role in the program's own language, as the
    program answers AT-SPI's GetLocalizedRoleName. libatspi's own call for it is no
    way to ask: from at-spi2-core 2.56 on (Debian 13) it answers from libatspi's
    translations in the caller's locale, without asking the program."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000,
                                None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    try:
        return bus.call_sync(accessible.app.bus_name, accessible.path,
                             "org.a11y.atspi.Accessible", "GetLocalizedRoleName", None,
                             GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000,
                             None).unpack()[0]
    finally:
        bus.close_sync(None)


def _children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def _descendants(accessible):
    for child in _children(accessible):
        if child is None:
            continue
        yield child
        yield from _descendants(child)


TEAL = bytes((0, 128, 128))  # the windows' stored background


def _runs_of(row, colour):
    """The x of the first and last pixel of that colour in a row of RGB bytes."""
    found = []
    start = row.find(colour)
    while start >= 0 and start % 3:
        start = row.find(colour, start + 1)
    end = row.rfind(colour)
    while end >= 0 and end % 3:
        end = row.rfind(colour, 0, end + 2)
    if start >= 0 and end >= 0:
        found += [start // 3, end // 3]
    return found


def _centre(accessible):
    box = accessible.get_extents(Atspi.CoordType.SCREEN)
    if box.width <= 0 or box.height <= 0:
        raise Failure(
            f"{accessible.get_role_name()} {accessible.get_name()!r} has no place on the screen"
        )
    return box.x + box.width // 2, box.y + box.height // 2


def _parent(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, ValueError, IndexError):
        return 0


def _started_by(pid, ancestor):
    """True when `pid` is `ancestor` or one of its descendants (a program may be
    started through a wrapper script)."""
    while pid > 1:
        if pid == ancestor:
            return True
        pid = _parent(pid)
    return False


class Window:
    """One top-level window of the program as AT-SPI shows it."""

    def __init__(self, accessible):
        self.accessible = accessible
        self._controls = None

    def controls(self):
        """Every control of the window; a window never gains or loses one."""
        if self._controls is None:
            self._controls = list(_descendants(self.accessible))
        return self._controls

    @property
    def title(self):
        return self.accessible.get_name()

    def buttons(self, caption=None):
        return [
            b for b in _descendants(self.accessible)
            if b.get_role() == Atspi.Role.PUSH_BUTTON and caption in (None, b.get_name())
        ]

    def button(self, caption):
        found = self.buttons(caption)
        if len(found) != 1:
            raise Failure(f"{self.title!r}: {len(found)} buttons captioned {caption!r}, expected 1")
        return found[0]

    def visible_buttons(self):
        return [b.get_name() for b in self.buttons() if _showing(b)]

    def question_box(self):
        """The question box: the text box placed on the window itself, above the frame."""
        boxes = [c for c in _children(self.accessible) if c.get_role() == Atspi.Role.TEXT]
        if len(boxes) != 1:
            raise Failure(f"{self.title!r}: {len(boxes)} text boxes outside the frame, expected 1")
        return boxes[0]

    def answer_frame(self):
        frames = [c for c in _children(self.accessible) if c.get_role() == Atspi.Role.PANEL]
        if len(frames) != 1:
            raise Failure(f"{self.title!r}: {len(frames)} frames, expected 1")
        return frames[0]

    def options(self):
        """The four option buttons in their numbering: the left column top to
        bottom (1, 2), then the right column (3, 4)."""
        frame = self.answer_frame()
        radios = [c for c in _children(frame) if c.get_role() == Atspi.Role.RADIO_BUTTON]
        if len(radios) != 4:
            raise Failure(f"{self.title!r}: {len(radios)} option buttons, expected 4")

        def place(radio):
            box = radio.get_extents(Atspi.CoordType.SCREEN)
            return box.x, box.y
        return sorted(radios, key=place)

    def chosen_option(self):
        """The number of the selected option button, 0 when none is."""
        for n, radio in enumerate(self.options(), start=1):
            if radio.get_state_set().contains(Atspi.StateType.CHECKED):
                return n
        return 0

    def question_text(self):
        return Atspi.Text.get_text(self.question_box(), 0, -1)


class Pupil:
    """Drives one running program on a Desktop (see desktop.py)."""

    def __init__(self, desk, process):
        self.desk = desk
        self.process = process
        # On Wayland no client sees another's windows or sends it input: the pupil
        # sees through AT-SPI alone and acts through its actions (a button's
        # "Press"), as a switch device or a screen reader's user would.
        self.x = None if desk.wayland else xdisplay.Display(desk.env["DISPLAY"])
        if self.x:
            self._net_wm_name = self.x.intern_atom("_NET_WM_NAME")
            self._net_wm_pid = self.x.intern_atom("_NET_WM_PID")
            self._utf8 = self.x.intern_atom("UTF8_STRING")
        self.scale = desk.scale or (desk.dpi / 96 if desk.dpi else 1)
        # xdotool moves the pointer on the first screen unless told the desktop's.
        self._move = ["mousemove", "--screen", str(desk.x_screen), "--sync"]
        Atspi.set_timeout(3000, 15000)
        self.app = wait_for("the program on the accessibility bus", self._find_application, 20.0)

    def close(self):
        if self.x:
            self.x.close()

    # --- what the X server shows ---------------------------------------------

    def _client_windows(self):
        """The program's top-level windows: children of the root, or with a window
        manager, children of the frames it put them in."""
        found = []
        for top in self.x.screen().root.query_tree().children:
            for window in [top, *top.query_tree().children]:
                pid = window.get_full_property(self._net_wm_pid, X.AnyPropertyType)
                if pid and _started_by(pid.value[0], self.process.pid):
                    found.append(window)
        return found

    def _title(self, window):
        name = window.get_full_property(self._net_wm_name, self._utf8)
        return name.value.decode("utf-8") if name else ""

    def _mapped_windows(self):
        return [w for w in self._client_windows() if w.get_attributes().map_state == X.IsViewable]

    def mapped_titles(self):
        """The titles of the program's top-level windows that are on the screen."""
        return [self._title(window) for window in self._mapped_windows()]

    def mapped_window(self, title):
        """The program's one mapped top-level window of that title."""
        found = [w for w in self._mapped_windows() if self._title(w) == title]
        if len(found) != 1:
            raise Failure(f"{len(found)} windows titled {title!r} on the screen, expected 1")
        return found[0]

    def active_title(self):
        """The title of the window the window manager made active, and whether the
        keyboard goes to it (the X input focus is that window or inside it)."""
        root = self.x.screen().root
        active = root.get_full_property(self.x.intern_atom("_NET_ACTIVE_WINDOW"), X.AnyPropertyType)
        if not active or not active.value[0]:
            return None, False
        window = self.x.create_resource_object("window", active.value[0])
        focus = self.x.get_input_focus().focus
        takes_keys = False
        while isinstance(focus, type(window)) and focus.id not in (0, root.id):
            if focus.id == window.id:
                takes_keys = True
                break
            focus = focus.query_tree().parent
        return self._title(window), takes_keys

    def keyboard_title(self):
        """The title of the window that has the X input focus, or the window it
        lies in; "" when the focus is on the root or on none."""
        root = self.x.screen().root
        focus = self.x.get_input_focus().focus
        while isinstance(focus, type(root)) and focus.id not in (0, root.id):
            title = self._title(focus)
            if title:
                return title
            focus = focus.query_tree().parent
        return ""

    def _frame(self, window):
        """The window's outermost window below the root: its frame under a window manager."""
        root = self.x.screen().root
        while True:
            parent = window.query_tree().parent
            if parent.id == root.id:
                return window
            window = parent

    def _box(self, window):
        """The window's place on the screen: x, y, width, height."""
        geometry = window.get_geometry()
        place = window.translate_coords(self.x.screen().root, 0, 0)
        return -place.x, -place.y, geometry.width, geometry.height

    def outer_box(self, title):
        """Where the window with its frame is on the screen: x, y, width, height."""
        return self._box(self._frame(self.mapped_window(title)))

    def screen_size(self):
        screen = self.x.screen()
        return screen.width_in_pixels, screen.height_in_pixels

    def close_button(self, title):
        """The centre of the close button on the window's frame: the rightmost
        button in the title bar, the place both openbox's and xfwm4's default layouts
        give it. The buttons are windows of their own in the frame, of about the
        title bar's height."""
        client = self.mapped_window(title)
        frame = self._frame(client)
        extents = client.get_full_property(self.x.intern_atom("_NET_FRAME_EXTENTS"),
                                           X.AnyPropertyType)
        if frame.id == client.id or not extents:
            raise Failure(f"{title!r} has no frame of a window manager")
        title_height = extents.value[2]
        fx, fy, fw, _ = self._box(frame)
        buttons = []
        pending = [c for c in frame.query_tree().children if c.id != client.id]
        while pending:
            window = pending.pop()
            pending += window.query_tree().children
            if window.get_attributes().map_state != X.IsViewable:
                continue
            x, y, w, h = self._box(window)
            if (10 <= w <= title_height + 2 and 10 <= h <= title_height + 2
                    and y >= fy and y + h <= fy + title_height and x > fx + fw // 2):
                buttons.append((x + w, x + w // 2, y + h // 2))
        if not buttons:
            raise Failure(f"{title!r}: no button in the title bar of its frame")
        _, x, y = max(buttons)
        return x, y

    def wait_for_screen(self, title):
        """Waits until exactly the window titled `title` is on the screen, in X and
        in the accessibility tree, and returns it."""
        if self.x:
            wait_for(f"only the window {title!r} mapped", lambda: self.mapped_titles() == [title]
                     or f"mapped: {self.mapped_titles()!r}")
        return wait_for(f"the window {title!r} showing in AT-SPI",
                        lambda: self._showing_window(title))

    # --- what AT-SPI shows ---------------------------------------------------

    def _find_application(self):
        desktop = Atspi.get_desktop(0)
        found = [app for app in _children(desktop)
                 if app is not None and _started_by(app.get_process_id(), self.process.pid)]
        toolkits = [app.get_toolkit_name() for app in found]
        if toolkits and toolkits != ["Qt"]:
            # As when a GTK platform theme brings its own accessibility bridge:
            # a screen reader would list the program twice, once without windows.
            raise Failure(f"the program is {len(found)} applications on the accessibility bus "
                          f"(toolkits: {', '.join(toolkits)}), expected Qt alone")
        if found:
            found[0].set_cache_mask(Atspi.Cache.NONE)
            return found[0]
        if self.process.poll() is not None:
            raise Failure(f"the program ended at start with status {self.process.returncode}")
        return None

    def focused_control(self, window):
        """Role (an Atspi.Role, which every release of AT-SPI numbers alike, though
        it spells the names of some anew) and name of the control of the window that
        has the keyboard focus."""
        for control in window.controls():
            if control.get_state_set().contains(Atspi.StateType.FOCUSED):
                return Focus(control.get_role(), control.get_name())
        return None

    def watch_popup_menus(self):
        """From now on notes each popup menu the program shows: Qt lists no popup
        among the application's windows, and tells of one as it becomes showing."""
        self._popups = []

        def shown(event):
            if event.detail1 and event.source.get_role() == Atspi.Role.POPUP_MENU and \
                    _started_by(event.source.get_process_id(), self.process.pid):
                self._popups.append(event.source)
        self._popup_listener = Atspi.EventListener.new(shown)
        self._popup_listener.register("object:state-changed:showing")

    def popup_menu(self):
        """The popup menu on the screen (watch_popup_menus first): the labels of its
        items in order, each without its shortcut, and the name of its role in the
        program's language, which a screen reader may say; None while there is none."""
        while GLib.MainContext.default().iteration(False):
            pass
        menus = [menu for menu in self._popups if _showing(menu)]
        if len(menus) != 1:
            return None
        items = [c for c in _children(menus[0]) if c.get_role() == Atspi.Role.MENU_ITEM]
        return [item.get_name().split("\t")[0] for item in items], \
            _role_named_by_program(menus[0])

    def _showing_window(self, title):
        self.app.clear_cache()
        showing = [w for w in _children(self.app) if w is not None and _showing(w)]
        if [w.get_name() for w in showing] == [title]:
            return Window(showing[0])
        return f"showing: {[w.get_name() for w in showing]!r}"

    # --- acting --------------------------------------------------------------

    def click(self, accessible, repeat=1):
        if not self.x:
            for _ in range(repeat):
                if not Atspi.Action.do_action(accessible, 0):
                    raise Failure(f"{accessible.get_name()!r}: its action was refused")
            return
        # Qt 6.4 gives AT-SPI its places in device-independent pixels; the X
        # server counts the pixels of the screen.
        x, y = (round(value * self.scale) for value in _centre(accessible))
        command = ["xdotool", *self._move, str(x), str(y), "click"]
        if repeat > 1:
            command += ["--repeat", str(repeat), "--delay", "50"]
        subprocess.run(command + ["1"], env=self.desk.env, check=True, timeout=WAIT)

    def right_click(self, accessible):
        x, y = (round(value * self.scale) for value in _centre(accessible))
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "3"],
                       env=self.desk.env, check=True, timeout=WAIT)

    def click_at(self, x, y):
        subprocess.run(["xdotool", *self._move, str(x), str(y), "click", "1"],
                       env=self.desk.env, check=True, timeout=WAIT)

    def place(self, accessible):
        """Where a control shows on the X screen, in its pixels: x, y, width, height."""
        box = accessible.get_extents(Atspi.CoordType.SCREEN)
        if box.width <= 0 or box.height <= 0:
            raise Failure(
                f"{accessible.get_role_name()} {accessible.get_name()!r} has no place on the screen"
            )
        return tuple(round(value * self.scale) for value in (box.x, box.y, box.width, box.height))

    def click_twice_at(self, x, y, apart, moved=0):
        """Two clicks, `apart` milliseconds from the end of the first to the second,
        as a pupil's slow double click; with `moved`, the second that many pixels
        to the right, as soon as the pointer is there, as a trembling hand's."""
        if moved:
            command = [*self._move, str(x), str(y), "click", "1", "sleep", str(apart / 1000),
                       *self._move, str(x + moved), str(y), "click", "1"]
        else:
            command = [*self._move, str(x), str(y),
                       "click", "--repeat", "2", "--delay", str(apart), "1"]
        subprocess.run(["xdotool", *command], env=self.desk.env, check=True, timeout=WAIT)

    def character_centre(self, text, offset):
        """Where the middle of a character of a text box shows on the X screen."""
        box = Atspi.Text.get_character_extents(text, offset, Atspi.CoordType.SCREEN)
        if box.width <= 0 or box.height <= 0:
            raise Failure(f"character {offset} of {text.get_name()!r} has no place on the screen")
        return (round((box.x + box.width / 2) * self.scale),
                round((box.y + box.height / 2) * self.scale))

    def selected_text(self, text):
        """What is selected in a text box, "" when nothing is."""
        if Atspi.Text.get_n_selections(text) == 0:
            return ""
        selection = Atspi.Text.get_selection(text, 0)
        return Atspi.Text.get_text(text, selection.start_offset, selection.end_offset)

    def close_by_frame(self, title):
        """Clicks the close button on the frame of the window titled `title`."""
        self.click_at(*self.close_button(title))

    def close_by_decoration(self, window):
        """Clicks the close button that Qt draws on the title bar of its own window
        decoration on Wayland, under weston nested in our X server (the only way
        weston has a pointer here). Where weston put the window is seen on the
        screen: the window's background is its stored teal, the title bar lies
        above it, and the close button is the rightmost mark in the title bar."""
        width = int(self.desk.screen.split("x")[0])
        stride = (width + NESTED_STRIP) * 3  # the X screen is wider than weston's window
        shots = []

        def drawn():
            """The rows of the screen once it is steady with the window on it."""
            shots.append(subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                                        env=self.desk.env, capture_output=True, check=True,
                                        timeout=WAIT).stdout)
            if len(shots) < 2 or shots[-1] != shots[-2] or TEAL not in shots[-1]:
                return "not yet"
            return [shots[-1][y * stride:y * stride + width * 3]
                    for y in range(len(shots[-1]) // stride)]

        rows = wait_for(f"{window.title!r} drawn on weston's screen", drawn)
        teal = [(y, x) for y, row in enumerate(rows) for x in _runs_of(row, TEAL)]
        if not teal:
            raise Failure(f"{window.title!r}: its teal client area is not on weston's screen")
        top, right = min(y for y, _ in teal), max(x for _, x in teal)
        marks = [(x, y) for y in range(max(0, top - 28), top - 2)
                 for x in range(max(0, right - 40), min(width, right + 4))
                 if sum(rows[y][3 * x:3 * x + 3]) < 200]
        if not marks:
            raise Failure(f"{window.title!r}: no close button above its client area")
        rightmost = max(x for x, _ in marks)
        button = [(x, y) for x, y in marks if x > rightmost - 16]
        x = (min(x for x, _ in button) + rightmost) // 2
        y = (min(y for _, y in button) + max(y for _, y in button)) // 2
        # The pointer first, from outside weston's window (weston follows the
        # pointer from its entry on), and a moment for weston to hand it to the
        # window: a press that comes with the pointer's entry is not a click.
        for place in ((width + 8, 8), (x, y)):
            subprocess.run(["xdotool", *self._move, *map(str, place)],
                           env=self.desk.env, check=True, timeout=WAIT)
        time.sleep(0.3)
        subprocess.run(["xdotool", "click", "1"], env=self.desk.env, check=True, timeout=WAIT)

    def key(self, *names):
        """Keys, as a pupil types them, to whichever window has the keyboard."""
        subprocess.run(["xdotool", "key", "--delay", "20", *names], env=self.desk.env,
                       check=True, timeout=WAIT)

    def press(self, window, caption, repeat=1):
        button = window.button(caption)
        if not _showing(button):
            raise Failure(f"{window.title!r}: button {caption!r} is not visible "
                          f"(visible: {window.visible_buttons()!r})")
        self.click(button, repeat)

    def choose(self, window, option):
        self.click(window.options()[option - 1])
        wait_for(f"option {option} selected", lambda: window.chosen_option() == option
                 or f"option {window.chosen_option()} selected")

    def expect_ended(self, how):
        """The program ends, by `how`, with status 0."""
        status = self.wait_for_exit()
        if status != 0:
            raise Failure(f"{how} ended the program with status {status}, expected 0")

    def exit_by(self, menu, exit_caption):
        """Presses the menu's exit button; the program must end with status 0."""
        self.press(menu, exit_caption)
        self.expect_ended(repr(exit_caption))

    def back_and_exit(self, window, back, menu_title, exit_caption):
        """The end of a pupil's run: back to the menu, then its exit button, and the
        program ends with status 0."""
        self.press(window, back)
        self.exit_by(self.wait_for_screen(menu_title), exit_caption)

    def wait_for_exit(self, timeout=WAIT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout:.0f} s") from None
