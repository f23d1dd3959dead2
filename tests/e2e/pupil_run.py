#!/usr/bin/python3
"""A pupil's run of the quiz on a private X desktop.

    pupil_run.py --program PATH [--scenario NAME] [--window-manager openbox|xfwm4]
                 [--screen WxHxD] [--dpi N | --scale F] [--wayland [headless|nested]]
                 [--double-click-time MS] [--double-click-distance PX] [--other-screen]
                 [--catalogue PATH] [--tests N ...] [--timeout SECONDS]

smoke:      the menu appears, "выход" ends the program with status 0.
full:       also test 1 taken by mouse with the key at every question to the result,
            back to the menu, test 1 opened again in its reset state, a double click
            on the step button counted as one press, back and out. The result line
            reaches a screen reader on the accessibility bus as the result button's
            new description, with its text.
keyboard:   all ten tests (or --tests) taken with keys only, by a fixed plan a pupil
            knows of any radio group: Space on the step button; Tab (Shift+Tab in
            test 1) into the option group, where the focus enters at the first option
            when none is chosen; the shorter way round to the keyed answer, Down to the
            next option or Up from the first to the last, each arrow choosing the option
            it lands on, or Space on the first; three keys back to the next step button
            (see README). Each test must end in the full score; "выход" by keys.
            The keys come from the program's catalogue (--catalogue, catalogue_dump).
navigation: each of the ten tests opened from its menu button and left again.
slow_double_click: two clicks 650 ms apart on "Вопрос 1", where "Вопрос 2" comes under
            the pointer: one press within the desktop's double-click time (as
            --double-click-time publishes it; Qt's 400 ms where none is), two beyond it.
trembling_double_click: two quick clicks on "Вопрос 1", the second 9 pixels to the
            right, where "Вопрос 2" comes under the pointer, as a trembling hand
            makes them: one press within the desktop's double-click distance (as
            --double-click-distance publishes it; Qt's 5 pixels where none is), two
            beyond it.
word_double_click: two clicks 650 ms apart on a word of the question: the word is
            selected within the desktop's double-click time, as in any text box
            (--double-click-time; Qt's 400 ms where none is), nothing beyond it.
busy_hold:  Enter held down two seconds on "Вопрос 1" of test 2 while every core is
            busy: one step, nothing typed into the question box (--window-manager,
            --catalogue).
context_menu: the menu of an answer box of test 1, opened by the right button, by
            Shift+F10 and by the Menu key, is Russian as a pupil knows it from Windows
            and GTK: "Отменить" ... "Выделить все" (or "всё"), no Latin letter in any
            item or in what a screen reader calls the menu (needs a window manager).
closes:     a test window closed through the close button on its frame is "В главное
            меню" (the run is reset); the menu closed that way is "выход". On Wayland
            the button is the one on Qt's own title bar (--wayland nested).

Under a window manager every window shown must be the active one, take the keys,
have the focus where its tab order starts (first showing) and lie wholly on the
screen; under weston with a seat (--wayland nested) be active with that focus.
--other-screen runs the program on an X screen whose number differs from the
display's, where the settings are published on that screen alone.
keyboard and closes need a window manager (closes: or --wayland nested).

Prints one line per step and exits 0 when all held, 1 with the reason when not.
"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is
SYSTEM_PYTHON = "/usr/bin/python3"

try:
    import gi  # noqa: F401
    import Xlib  # noqa: F401
except ImportError:
    # The Debian packages (python3-gi, python3-xlib) serve the system's Python;
    # an interpreter of one's own, earlier on PATH, hands over to it.
    if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and os.path.exists(
        SYSTEM_PYTHON
    ):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    sys.exit("pupil_run: needs python3-gi, gir1.2-atspi-2.0 and python3-xlib")

import argparse  # noqa: E402
import contextlib  # noqa: E402
import json  # noqa: E402
import re  # noqa: E402
import subprocess  # noqa: E402
import signal  # noqa: E402
import time  # noqa: E402

from gi.repository import GLib  # noqa: E402
from desktop import WINDOW_MANAGERS, Desktop, DesktopError  # noqa: E402
from report import reported  # noqa: E402
from pupil import Atspi, Failure, Focus, Pupil, wait_for  # noqa: E402

MENU_TITLE = "Морвалис"
EXIT = "выход"
BACK = "В главное меню"
RESULT = "Результат"
BLANK = " "
QUESTION_BOX = "Вопрос"  # the accessible name of the question box
TAB_WALK = 30  # more Tabs than any window has controls
GROUP_SIZE = 4  # option buttons in a test window
QT_DOUBLE_CLICK_TIME = 400  # ms: Qt's own, where the desktop publishes none
SLOW_DOUBLE_CLICK = 650  # ms between the two clicks of a slow double click
QT_DOUBLE_CLICK_DISTANCE = 5  # pixels: Qt's own, where the desktop publishes none
TREMBLE = 9  # pixels between the two clicks of a trembling double click
HELD = 2  # seconds a key is held down on a busy machine
# The items of a Russian edit menu, each by the word it begins with, in Qt's order.
RUSSIAN_EDIT_ITEMS = ["Отменить", "Повторить", "Вырезать", "Копировать", "Вставить", "Удалить",
                      "Выделить вс"]


@contextlib.contextmanager
def busy_cores(seconds):
    """Every core of the machine kept busy, each by a loop that ends by itself
    after `seconds` at the latest, and is ended by its process id on leaving."""
    loop = f"import time\nend = time.monotonic() + {seconds}\nwhile time.monotonic() < end: pass"
    loops = [subprocess.Popen([sys.executable, "-c", loop]) for _ in range(os.cpu_count() or 1)]
    try:
        yield
    finally:
        for process in loops:
            process.kill()
            process.wait()


def step(k):
    """The caption of the step button that poses question k; 11 is the result."""
    return RESULT if k == 11 else f"Вопрос {k}"


def result_message(answered, correct):
    return "Из" + str(answered) + " вопросов правильно отвечено на " + str(correct)


class Run:
    def __init__(self, pupil, window_manager=None, catalogue=None, tests=()):
        self.pupil = pupil
        self.window_manager = window_manager
        self.catalogue = catalogue
        self.tests = tests
        self.started = time.monotonic()
        self.shown = set()  # titles of the windows shown before

    def test(self, n):
        """Test n as the program's catalogue has it: captions, questions, keys."""
        if not self.catalogue:
            raise Failure("this scenario needs the catalogue (--catalogue)")
        return next(t for t in self.catalogue["tests"] if t["number"] == n)

    @property
    def test1_title(self):
        return self.test(1)["window_caption"]

    @property
    def test1_button(self):
        return self.test(1)["menu_caption"]

    @property
    def first_prompt(self):
        return self.test(1)["questions"][0]["prompt"]

    @property
    def test1_keys(self):
        return [question["key"] for question in self.test(1)["questions"]]

    def say(self, text):
        print(f"[{time.monotonic() - self.started:6.2f} s] {text}", flush=True)

    def arrive(self, title, first_focus):
        """The window titled `title` alone on the screen. Under a window manager
        also: active, taking the keys, wholly on the screen, and the focus on
        `first_focus` (role, name) at its first showing, on some control later."""
        window = self.pupil.wait_for_screen(title)
        first = title not in self.shown
        self.shown.add(title)
        if self.pupil.desk.wayland == "nested":
            # weston places the window itself and gives it its seat's keyboard.
            wait_for(f"{title!r} active", lambda: window.accessible.get_state_set().contains(
                Atspi.StateType.ACTIVE) or "not active")
        elif self.window_manager:
            wait_for(f"{title!r} active with the keyboard",
                     lambda: self.pupil.active_title() == (title, True)
                     or f"active: {self.pupil.active_title()!r}")
            x, y, width, height = self.pupil.outer_box(title)
            screen_width, screen_height = self.pupil.screen_size()
            if x < 0 or y < 0 or x + width > screen_width or y + height > screen_height:
                raise Failure(f"{title!r} with its frame at {width}x{height}+{x}+{y} is not "
                              f"wholly on the {screen_width}x{screen_height} screen")
        elif not self.pupil.desk.wayland:
            # A bare X server gives no window the keyboard by itself: the program's
            # window asks for it when shown.
            wait_for(f"{title!r} with the keyboard",
                     lambda: self.pupil.keyboard_title() == title
                     or f"the keyboard at {self.pupil.keyboard_title()!r}")
            return window
        else:
            return window  # weston without a seat: nothing is active
        if first:
            wait_for(f"the focus on {first_focus!r} in {title!r}",
                     lambda: self.pupil.focused_control(window) == first_focus
                     or f"focus on {self.pupil.focused_control(window)!r}")
        else:
            wait_for(f"a focused control in {title!r}",
                     lambda: self.pupil.focused_control(window) is not None or "no focus")
        return window

    def menu(self):
        return self.arrive(MENU_TITLE, Focus(Atspi.Role.PUSH_BUTTON, self.test1_button))

    def test_window(self, n):
        """Test window n, just opened; the focus starts where its tab order does."""
        first_focus = (Focus(Atspi.Role.PUSH_BUTTON, BACK) if n == 1
                       else Focus(Atspi.Role.TEXT, QUESTION_BOX))
        return self.arrive(self.test(n)["window_caption"], first_focus)

    def open_test1(self, menu):
        self.pupil.press(menu, self.test1_button)
        window = self.test_window(1)
        self.say(f"{self.test1_button!r} shows {self.test1_title!r}, the menu is unmapped")
        return window

    def expect_step_visible(self, window, k):
        visible = [step(k), BACK]
        wait_for(f"only {visible!r} visible", lambda: sorted(window.visible_buttons())
                 == sorted(visible) or f"visible: {window.visible_buttons()!r}")

    def expect_question_text(self, window, text):
        wait_for(f"question box {text!r}", lambda: window.question_text() == text
                 or window.question_text())

    def take_test1_with_keys(self, window):
        self.expect_step_visible(window, 1)
        self.pupil.press(window, step(1))
        self.expect_question_text(window, self.first_prompt)
        for question, key in enumerate(self.test1_keys, start=1):
            self.expect_step_visible(window, question + 1)
            self.pupil.choose(window, key)
            self.pupil.press(window, step(question + 1))
        self.expect_question_text(window, result_message(10, 10))
        self.expect_step_visible(window, 11)
        self.say(f"keys {self.test1_keys} give {result_message(10, 10)!r}")

    def double_click_is_one_press(self, window):
        self.pupil.press(window, step(1), repeat=2)
        self.expect_question_text(window, self.first_prompt)
        self.expect_step_visible(window, 2)
        self.say(f"a double click on {step(1)!r} poses question 1, {step(2)!r} is next")

    def listen_for_descriptions(self):
        """From now on, the descriptions the program announces on the accessibility
        bus, as a screen reader hears them: (control's name, new description)."""
        heard = []

        def hear(event):
            text = event.any_data
            text = text.get_value() if hasattr(text, "get_value") else text
            heard.append((event.source.get_name() if event.source else None, text))
        self.listener = Atspi.EventListener.new(hear)
        self.listener.register("object:property-change:accessible-description")
        return heard

    def expect_announced(self, heard, control, text):
        """The event that tells a screen reader of `control`'s new description,
        with the text itself (not the object, which Orca cannot read out)."""
        context = GLib.MainContext.default()

        def look():
            while context.iteration(False):
                pass
            return (control, text) in heard or f"heard: {heard!r}"
        wait_for(f"{control!r} announcing the description {text!r}", look)

    def leave(self, window):
        self.pupil.press(window, BACK)
        menu = self.menu()
        self.say(f"{BACK!r} shows the menu again")
        return menu

    def exit(self, menu):
        self.pupil.exit_by(menu, EXIT)
        self.say(f"{EXIT!r} ends the program with status 0")

    def slow_double_click(self):
        """Two clicks 650 ms apart on the first step button, where the second step
        button lies under the pointer once the first click has shown it."""
        menu = self.menu()
        window = self.open_test1(menu)
        left, top, right, bottom = self.step_row_overlap(window)
        menu = self.leave(window)
        window = self.open_test1(menu)
        self.expect_step_visible(window, 1)

        self.pupil.click_twice_at((left + right) // 2, (top + bottom) // 2, SLOW_DOUBLE_CLICK)
        # A click on an option after both: once it shows, both clicks have been handled.
        self.pupil.choose(window, 1)
        time_ms = self.pupil.desk.xsettings.get("Net/DoubleClickTime", QT_DOUBLE_CLICK_TIME)
        self.expect_presses_of_two_clicks(window, SLOW_DOUBLE_CLICK < time_ms,
                                          f"{SLOW_DOUBLE_CLICK} ms apart",
                                          f"double-click time of {time_ms} ms")
        self.exit(self.leave(window))

    def trembling_double_click(self):
        """Two quick clicks on the first step button, the second a few pixels to
        the right, where the second step button lies under the pointer once the
        first click has shown it."""
        menu = self.menu()
        window = self.open_test1(menu)
        left, top, right, bottom = self.step_row_overlap(window)
        if right - left < TREMBLE + 4:
            raise Failure(f"{step(1)!r} and {step(2)!r} overlap by {right - left} pixels, "
                          f"too few for clicks {TREMBLE} pixels apart")
        menu = self.leave(window)
        window = self.open_test1(menu)
        self.expect_step_visible(window, 1)

        x, y = left + 2, (top + bottom) // 2
        self.pupil.click_twice_at(x, y, 0, moved=TREMBLE)
        # A click on an option after both: once it shows, both clicks have been handled.
        self.pupil.choose(window, 1)
        distance = self.pupil.desk.xsettings.get("Net/DoubleClickDistance",
                                                 QT_DOUBLE_CLICK_DISTANCE)
        self.expect_presses_of_two_clicks(window, TREMBLE <= distance,
                                          f"{TREMBLE} pixels apart",
                                          f"double-click distance of {distance} pixels")
        self.exit(self.leave(window))

    def expect_presses_of_two_clicks(self, window, within, apart, limit):
        """Two clicks on the first step button, where the second step button lies
        under the pointer once the first has shown it: one press when they came
        within the desktop's limit, so "Вопрос 2" is next; two presses otherwise."""
        if within:
            self.expect_step_visible(window, 2)
            self.expect_question_text(window, self.first_prompt)
            self.say(f"two clicks {apart} within the {limit}: one press, {step(2)!r} is next")
        else:
            self.expect_step_visible(window, 3)
            self.say(f"two clicks {apart} beyond the {limit}: two presses, {step(3)!r} is next")

    def step_row_overlap(self, window):
        """Where the first two step buttons overlap on the screen: left, top, right,
        bottom. Leaves the second shown."""
        first = self.pupil.place(window.button(step(1)))
        self.pupil.press(window, step(1))
        self.expect_step_visible(window, 2)
        second = self.pupil.place(window.button(step(2)))
        left, top = max(first[0], second[0]), max(first[1], second[1])
        right = min(first[0] + first[2], second[0] + second[2])
        bottom = min(first[1] + first[3], second[1] + second[3])
        if left >= right or top >= bottom:
            raise Failure(f"{step(2)!r} at {second} does not overlap {step(1)!r} at {first}")
        return left, top, right, bottom

    def word_double_click(self):
        """Two clicks 650 ms apart on a word of the first question."""
        menu = self.menu()
        window = self.open_test1(menu)
        self.pupil.press(window, step(1))
        self.expect_question_text(window, self.first_prompt)
        word = re.search(r"\w{4,}", self.first_prompt)
        if not word:
            raise Failure(f"no word of four letters in {self.first_prompt!r}")
        box = window.question_box()
        x, y = self.pupil.character_centre(box, (word.start() + word.end()) // 2)
        self.pupil.click_twice_at(x, y, SLOW_DOUBLE_CLICK)
        time_ms = self.pupil.desk.xsettings.get("Net/DoubleClickTime", QT_DOUBLE_CLICK_TIME)
        if SLOW_DOUBLE_CLICK < time_ms:
            wait_for(f"{word.group()!r} selected", lambda: self.pupil.selected_text(box)
                     == word.group() or f"selected: {self.pupil.selected_text(box)!r}")
            self.say(f"two clicks {SLOW_DOUBLE_CLICK} ms apart within the double-click time of "
                     f"{time_ms} ms select the word {word.group()!r}")
        else:
            # The second click has been handled once an option click after it shows.
            self.pupil.choose(window, 1)
            selected = self.pupil.selected_text(box)
            if selected:
                raise Failure(f"two clicks {SLOW_DOUBLE_CLICK} ms apart, beyond the "
                              f"double-click time of {time_ms} ms, selected {selected!r}")
            self.say(f"two clicks {SLOW_DOUBLE_CLICK} ms apart beyond the double-click time of "
                     f"{time_ms} ms select nothing")
        self.exit(self.leave(window))

    # --- the keyboard only ----------------------------------------------------

    def tab_to(self, window, wanted, what):
        """Tab until the focused control satisfies `wanted`(role, name)."""
        for _ in range(TAB_WALK):
            focused = self.pupil.focused_control(window)
            if focused and wanted(*focused):
                return focused
            self.pupil.key("Tab")
            # The focus moves when the window has handled the key.
            wait_for("the focus moved", lambda: self.pupil.focused_control(window) != focused
                     or "not yet")
        raise Failure(f"{window.title!r}: {what} not reached by {TAB_WALK} Tabs")

    def press_by_keys(self, window, caption):
        self.tab_to(window, lambda role, name: role == Atspi.Role.PUSH_BUTTON and name == caption,
                    f"{caption!r}")
        self.pupil.key("space")

    def keys_to(self, window, plan, caption, keys):
        """The keys of a plan, which must leave the focus on the button."""
        self.pupil.key(*plan)
        keys += plan
        wanted = Focus(Atspi.Role.PUSH_BUTTON, caption)
        wait_for(f"{' '.join(plan)}: the focus on {caption!r}",
                 lambda: self.pupil.focused_control(window) == wanted
                 or f"focus on {self.pupil.focused_control(window)!r}")

    def take_by_keys(self, test):
        """A test by the fixed plan (see keyboard); returns the keys per question
        and what went wrong: the score and every answer the plan did not choose."""
        number, steps = test["number"], self.catalogue["steps"]
        # test1's stored tab order runs up the window, the others' down it.
        to_options, to_step = ("shift+Tab", "Tab") if number == 1 else ("Tab", "shift+Tab")
        window = self.test_window(number)
        # The focus starts on "В главное меню" in test1, in the question box elsewhere.
        self.keys_to(window, [to_step] * (1 if number == 1 else 2), steps[0], [])
        counts, problems = [], []
        for k, question in enumerate(test["questions"], start=1):
            keys = ["space"]
            self.pupil.key("space")
            self.expect_question_text(window, question["prompt"])
            key = question["key"]
            # The shorter way round the group from the first option: Down to the
            # next, Up to the one before, the last one before the first.
            ahead, back = (key - 1) % GROUP_SIZE, (1 - key) % GROUP_SIZE
            choose = [to_options] + (["space"] if key == 1 else
                                     ["Down"] * ahead if ahead <= back else ["Up"] * back)
            self.pupil.key(*choose)
            keys += choose
            # The question box, "В главное меню", the next step button.
            self.keys_to(window, [to_step] * 3, steps[k], keys)
            chosen = window.chosen_option()
            if chosen != key:
                problems.append(f"question {k}: {' '.join(choose)} left "
                                + (f"option {chosen}" if chosen else "no option")
                                + f" chosen, not option {key}")
            counts.append(len(keys))
            self.say(f"test {number} question {k}: {len(keys)} keys: {' '.join(keys)}")
        self.pupil.key("space")
        results = self.catalogue["results"]
        wait_for("a result in the question box",
                 lambda: window.question_text() in results or window.question_text())
        shown = window.question_text()
        score = results.index(shown)
        if score != len(test["questions"]):
            problems.append(f"the result is {shown!r}, not {results[len(test['questions'])]!r}")
        self.say(f"test {number}: {shown!r}; keys per question: "
                 + " ".join(map(str, counts)))
        self.keys_to(window, [to_options], BACK, [])
        self.pupil.key("space")
        return counts, problems

    def busy_hold(self):
        """Enter held on "Вопрос 1" of test 2 for two seconds while every core of the
        machine is busy: one step, and nothing typed into the question box, where
        the focus went."""
        if not self.window_manager:
            raise Failure("a run by keys needs a window manager")
        test = self.test(2)
        self.press_by_keys(self.menu(), test["menu_caption"])
        window = self.test_window(2)
        self.keys_to(window, ["shift+Tab"] * 2, step(1), [])
        with busy_cores(seconds=HELD + 5):
            subprocess.run(["xdotool", "keydown", "Return"], env=self.pupil.desk.env,
                           check=True, timeout=30)
            time.sleep(HELD)
            subprocess.run(["xdotool", "keyup", "Return"], env=self.pupil.desk.env,
                           check=True, timeout=30)
        prompt = test["questions"][0]["prompt"]
        self.expect_question_text(window, prompt)
        self.expect_step_visible(window, 2)
        self.say(f"Enter held {HELD} s on {step(1)!r} with every core busy poses question 1 "
                 f"once, and the box holds the question alone")
        self.exit(self.leave(window))

    def keyboard(self):
        if not self.window_manager:
            # On a bare X server no window is given the keyboard when it is shown.
            raise Failure("a run by keys needs a window manager (--window-manager)")
        tests = {t["number"]: t for t in self.catalogue["tests"]}
        menu = self.menu()
        counts, problems = [], []
        for number in self.tests:
            self.press_by_keys(menu, tests[number]["menu_caption"])
            test_counts, test_problems = self.take_by_keys(tests[number])
            counts += test_counts
            problems += [f"test {number}, {p}" for p in test_problems]
            menu = self.menu()
        self.say(f"keys per question: {sum(counts) / len(counts):.2f} on average over "
                 f"{len(counts)} questions")
        if problems:
            raise Failure("by the keys a pupil knows:\n  " + "\n  ".join(problems))
        self.press_by_keys(menu, EXIT)
        self.expect_exit(f"{EXIT!r} by keys")

    # --- every window ---------------------------------------------------------

    def navigation(self):
        menu = self.menu()
        if not self.catalogue:
            raise Failure("this scenario needs the catalogue (--catalogue)")
        for n in (t["number"] for t in self.catalogue["tests"]):
            self.pupil.press(menu, self.test(n)["menu_caption"])
            window = self.test_window(n)
            self.pupil.press(window, BACK)
            menu = self.menu()
        self.say("each test button opens its own test window; each back button the menu")
        self.exit(menu)

    # --- closing through the window manager ----------------------------------

    def close_by_title_bar(self, title, window):
        if self.pupil.desk.wayland:
            self.pupil.close_by_decoration(window)
        else:
            self.pupil.close_by_frame(title)

    def closes(self):
        if not self.window_manager and self.pupil.desk.wayland != "nested":
            raise Failure("closing through a title bar needs a window manager "
                          "(--window-manager) or weston with a pointer (--wayland nested)")
        menu = self.open_and_close_test1()
        window = self.open_test1(menu)
        self.expect_question_text(window, BLANK)
        self.expect_step_visible(window, 1)
        self.say("test 1 closed by its frame was reset, as by its back button")
        self.pupil.press(window, BACK)
        menu = self.menu()
        self.close_by_title_bar(MENU_TITLE, menu)
        self.expect_exit("the menu's close button")

    def open_and_close_test1(self):
        menu = self.menu()
        window = self.open_test1(menu)
        self.pupil.press(window, step(1))
        self.expect_question_text(window, self.first_prompt)
        self.close_by_title_bar(self.test1_title, window)
        menu = self.menu()
        self.say(f"the close button on the frame of {self.test1_title!r} shows the menu")
        return menu

    def expect_exit(self, how):
        self.pupil.expect_ended(how)
        self.say(f"{how} ends the program with status 0")

    def expect_russian_edit_menu(self, how):
        labels, role = wait_for(f"a popup menu opened by {how}", self.pupil.popup_menu)
        wrong = [label for label, word in zip(labels, RUSSIAN_EDIT_ITEMS)
                 if not label.startswith(word)]
        latin = [text for text in [*labels, role] if re.search("[A-Za-z]", text)]
        if len(labels) != len(RUSSIAN_EDIT_ITEMS) or wrong or latin:
            raise Failure(f"the menu opened by {how} is {labels!r} ({role!r}), expected items "
                          f"beginning {RUSSIAN_EDIT_ITEMS!r}, in Cyrillic")
        self.say(f"{how} opens {role!r}: {', '.join(labels)}")
        self.pupil.key("Escape")
        wait_for("the popup menu closed by Escape",
                 lambda: self.pupil.popup_menu() is None or "still open")

    def context_menu(self):
        if not self.window_manager:
            raise Failure("the context_menu scenario needs a window manager")
        self.pupil.watch_popup_menus()
        window = self.open_test1(self.menu())
        box = next(c for c in window.controls()
                   if c.get_role() == Atspi.Role.TEXT and c.get_name() != QUESTION_BOX)
        self.pupil.right_click(box)
        self.expect_russian_edit_menu(f"the right button on {box.get_name()!r}")
        # The keys go to the box the pupil has tabbed into (the right button's
        # press has already put the focus there, as in any text box).
        self.tab_to(window, lambda role, name: (role, name) == (Atspi.Role.TEXT, box.get_name()),
                    repr(box.get_name()))
        for keys in ("shift+F10", "Menu"):
            self.pupil.key(keys)
            self.expect_russian_edit_menu(keys)
        self.exit(self.leave(window))

    def smoke(self):
        menu = self.menu()
        self.say(f"the menu {MENU_TITLE!r} is shown")
        self.exit(menu)

    def full(self):
        heard = self.listen_for_descriptions()
        menu = self.menu()
        self.say(f"the menu {MENU_TITLE!r} is shown")
        window = self.open_test1(menu)
        self.take_test1_with_keys(window)
        self.expect_announced(heard, RESULT, result_message(10, 10))
        self.say(f"{RESULT!r} announces {result_message(10, 10)!r} on the accessibility bus")
        menu = self.leave(window)
        window = self.open_test1(menu)
        self.expect_step_visible(window, 1)
        self.expect_question_text(window, BLANK)
        self.say("test 1 opens again reset: one space in the question box, only "
                 f"{step(1)!r} to press")
        self.double_click_is_one_press(window)
        menu = self.leave(window)
        self.exit(menu)


class TimeUp(Exception):
    pass


def main():
    parser = argparse.ArgumentParser(
        description="A pupil's run of the quiz on a private X desktop.")
    parser.add_argument("--program", required=True, help="the quiz's executable")
    parser.add_argument("--scenario", default="full",
                        choices=["smoke", "full", "keyboard", "navigation", "closes",
                                 "slow_double_click", "trembling_double_click",
                                 "word_double_click", "busy_hold", "context_menu"])
    parser.add_argument("--window-manager", choices=sorted(WINDOW_MANAGERS),
                        help="run under this window manager (default: none)")
    parser.add_argument("--screen", default=None, help="the X screen, e.g. 1024x768x24")
    parser.add_argument("--dpi", type=int, help="Xft.dpi of the X server (120 is 125 %%)")
    parser.add_argument("--scale", type=float, help="QT_SCALE_FACTOR of the program")
    parser.add_argument("--wayland", nargs="?", const="headless", choices=["headless", "nested"],
                        help="on Qt's Wayland platform under weston, headless (driven through "
                             "AT-SPI actions) or nested in a private X server (its pointer too)")
    parser.add_argument("--double-click-time", type=int, metavar="MS",
                        help="the desktop's double-click time, published as XSETTINGS "
                             "(Net/DoubleClickTime) by xsettingsd (default: none published)")
    parser.add_argument("--double-click-distance", type=int, metavar="PX",
                        help="the desktop's double-click distance, published as XSETTINGS "
                             "(Net/DoubleClickDistance) by xsettingsd (default: none published)")
    parser.add_argument("--other-screen", action="store_true",
                        help="on an X screen whose number differs from the display's")
    parser.add_argument("--catalogue", help="the catalogue_dump executable, whose catalogue "
                        "gives every caption, prompt and key (default: tests/catalogue_dump "
                        "beside the program's folder)")
    parser.add_argument("--tests", type=int, nargs="+",
                        help="the tests the keyboard scenario takes (default: every test "
                             "of the catalogue)")
    parser.add_argument("--timeout", type=float, default=60.0, help="for the whole run, seconds")
    options = parser.parse_args()
    # The catalogue beside the program in its build folder, unless one is named; an
    # installed program has none beside it, and its smoke run needs none.
    beside = os.path.join(os.path.dirname(os.path.abspath(options.program)), "..", "tests",
                          "catalogue_dump")
    if not options.catalogue and os.access(beside, os.X_OK):
        options.catalogue = beside
    for path in filter(None, (options.program, options.catalogue)):
        if not os.access(path, os.X_OK):
            sys.exit(f"pupil_run: {path}: not an executable file")
    catalogue = None
    if options.catalogue:
        catalogue = json.loads(subprocess.run([options.catalogue], capture_output=True,
                                              check=True, timeout=30).stdout)
        numbers = [t["number"] for t in catalogue["tests"]]
        options.tests = options.tests or numbers
        if not set(options.tests) <= set(numbers):
            sys.exit(f"pupil_run: --tests: the catalogue holds tests {sorted(numbers)}")

    def time_up(signum, frame):
        raise TimeUp(f"the run took longer than {options.timeout:.0f} s")

    signal.signal(signal.SIGALRM, time_up)
    signal.setitimer(signal.ITIMER_REAL, options.timeout)

    def run():
        screen = {"screen": options.screen} if options.screen else {}
        wayland = {None: False, "headless": True, "nested": "nested"}[options.wayland]
        published = {"Net/DoubleClickTime": options.double_click_time,
                     "Net/DoubleClickDistance": options.double_click_distance}
        xsettings = {name: value for name, value in published.items() if value is not None}
        with Desktop(window_manager=options.window_manager, wayland=wayland,
                     dpi=options.dpi, scale=options.scale, xsettings=xsettings,
                     other_screen=options.other_screen, **screen) as desk:
            desk.adopt()
            process = desk.start([os.path.abspath(options.program)])
            pupil = Pupil(desk, process)
            try:
                scenario = Run(pupil, options.window_manager, catalogue, options.tests)
                getattr(scenario, options.scenario)()
            except (Failure, TimeUp) as error:
                if process.poll() is None:
                    raise
                raise Failure(f"{error}; the program had ended with status "
                              f"{process.returncode}") from None
            finally:
                pupil.close()
        return f"{options.scenario}: passed"

    try:
        return reported("pupil_run", run, DesktopError, Failure, TimeUp)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)


if __name__ == "__main__":
    sys.exit(main())
