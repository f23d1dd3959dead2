#!/usr/bin/env python3
"""The Windows program under Wine, taken as a pupil takes it, on a private X screen.

    wine_pupil_run.py --program build-windows/morvalis-quiz.exe \\
                      --catalogue build/tests/catalogue_dump [--layout build/tests/layout_dump]
                      [--timeout S] [--screenshots DIR]

The pupil sees only the screen: which windows are mapped and their titles (xwininfo),
the pixels (import), and the texts, read by tesseract in Russian. It acts with the
mouse where the window draws a control (the window's place on the screen plus the
control's rectangle in the window descriptions) and with the keys a pupil presses
(xdotool). The journey:

- the menu, at its place, with its caption and each test's caption on its button;
- test 2 by clicks: the right button on the question box opens its menu, read as Qt's
  Russian one, and Escape closes it; each step button, the answer that is the key, "Результат", the
  full score in the question box; then "В главное меню";
- test 5 by keys alone from the menu the pupil came back to: Tab to its button and
  Space; Shift+F10 and the Menu key in the question box open the same Russian menu;
  then in the window the keys README gives, to the full score, and back;
- test 5 opened again: the question box empty and "Вопрос 1" the only step shown;
  Shift+Tab and Space pose question 1 again;
- "выход": the program ends with status 0 and leaves no window.

Every text it expects comes from the catalogue (catalogue_dump) or from the window
descriptions (layout_dump, beside catalogue_dump unless named); with --screenshots DIR
it saves the menu and test 2 at question 3 as PNG.
One line per check; the last line is "wine_pupil_run: passed" (status 0) or
"wine_pupil_run: FAILED: reason" (status 1).
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import LayoutError, MenuLayout, TestWindowLayout, load_layouts  # noqa: E402
from screen import Failure, Screen  # noqa: E402
from wine_desktop import DesktopError, WineDesktop  # noqa: E402
from report import reported  # noqa: E402

PACE = 0.3          # seconds a pupil takes between two actions
WINDOW_WAIT = 30.0  # the first window of a Wine program on a busy 2-core machine
WAIT = 15.0         # anything else the program shows after an action
CLICK_TEST, KEYS_TEST = 2, 5
# A text box's own menu as Qt has it in Russian, its labels without the shortcuts; and
# in English, which OCR must not take for it.
RUSSIAN_EDIT_MENU = "Отменить действие Повторить действие Вырезать Копировать Вставить " \
    "Удалить Выделить всё"
ENGLISH_EDIT_MENU = "Undo Redo Cut Copy Paste Delete Select All"


class RunTimeout(Exception):
    pass


def load_catalogue(dump):
    try:
        out = subprocess.run([dump], capture_output=True, timeout=30, check=True).stdout
        return json.loads(out)
    except (OSError, subprocess.SubprocessError, ValueError) as error:
        raise Failure(f"cannot read the catalogue from {dump}: {error}")


def centre(rect, origin):
    return origin[0] + rect[0] + rect[2] // 2, origin[1] + rect[1] + rect[3] // 2


def inset(rect, origin, by):
    return origin[0] + rect[0] + by, origin[1] + rect[1] + by, rect[2] - 2 * by, rect[3] - 2 * by


class PupilRun:
    def __init__(self, desk, program, catalogue, layouts, screenshots):
        self.desk = desk
        self.screen = Screen(desk.env, desk.home, screenshots)
        self.catalogue = catalogue
        self.screenshots = screenshots
        self.program_path = program
        self.program_class = os.path.basename(program).lower()
        self.layouts = layouts
        self.menu = MenuLayout(layouts, len(catalogue["tests"]))
        self.process = None

    @staticmethod
    def check(line):
        print(f"  ok: {line}", flush=True)

    # --- acting ----------------------------------------------------------------

    def _xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.desk.env, check=True, timeout=10)

    def click(self, point):
        time.sleep(PACE)
        self._xdotool("mousemove", "--sync", str(point[0]), str(point[1]), "click", "1")

    def right_click(self, point):
        time.sleep(PACE)
        self._xdotool("mousemove", "--sync", str(point[0]), str(point[1]), "click", "3")

    def keys(self, *names):
        for name in names:
            time.sleep(PACE)
            self._xdotool("key", name)

    # --- looking ---------------------------------------------------------------

    def _alive(self):
        if self.process.poll() is not None:
            with open(self.desk.program_log, "rb") as log:
                errors = log.read().decode(errors="replace").strip()
            raise Failure(f"the program ended with status {self.process.returncode}"
                          + (f": {errors.splitlines()[-1]}" if errors else ""))

    def wait_for_window(self, title, rect, timeout=WAIT):
        """Waits until `title` is the program's one mapped window; checks it lies at its
        stored place and size, and returns its id and client origin on the screen."""
        deadline = time.monotonic() + timeout
        while True:
            self._alive()
            shown = self.screen.windows(self.program_class)
            if list(shown) == [title]:
                break
            if time.monotonic() > deadline:
                raise Failure(f"expected the window {title!r} alone, the screen shows "
                              f"{sorted(shown) or 'no window'}")
            time.sleep(0.1)
        window_id, place = shown[title]
        if place != rect:
            raise Failure(f"{title!r} at {place}, its description puts it at {rect}")
        return window_id, place[:2]

    def shown_steps(self, layout, origin):
        """The step buttons whose face shows in the step row, by their position 1-10,
        and the faces found where no step button is (in pixels of the screen)."""
        top = origin[1] + layout.steps[0][1] + 4  # above the caption, inside the bevel
        faces = self.screen.shot().runs(top, origin[0], origin[0] + layout.client[2],
                                        layout.button_face)
        steps, stray = [], []
        for start, end in faces:
            for k, (left, _, width, _) in enumerate(layout.steps, start=1):
                if abs(start - (origin[0] + left)) <= 4 and abs(end - start - width) <= 8:
                    steps.append(k)
                    break
            else:
                stray.append((start, end))
        return steps, stray

    def expect_step_shown(self, layout, origin, k):
        """Step button k (11: none, the result button instead) is the only one shown,
        and reads as its caption."""
        deadline = time.monotonic() + WAIT
        want = [] if k == 11 else [k]
        while True:
            steps, stray = self.shown_steps(layout, origin)
            if steps == want and not stray:
                break
            if time.monotonic() > deadline:
                raise Failure(f"expected step button {k} alone in the step row, shown: {steps}, "
                              f"faces at no step's place: {stray}")
            time.sleep(0.1)
        rect = layout.result_button if k == 11 else layout.steps[k - 1]
        return self.screen.wait_for_text(
            f"the caption of step button {k}", inset(rect, origin, 3),
            self.catalogue["steps"], k - 1, WAIT)

    def expect_question(self, layout, origin, test, q):
        prompts = [question["prompt"] for question in test["questions"]]
        return self.screen.wait_for_text(
            f"test {test['number']}, question {q} in the question box",
            inset(layout.question_box, origin, 3), prompts, q - 1, WAIT, line=False)

    def expect_result(self, layout, origin, test):
        results = self.catalogue["results"]
        return self.screen.wait_for_text(
            f"test {test['number']}: the result in the question box",
            inset(layout.question_box, origin, 3), results, len(results) - 1, WAIT, line=False)

    def popups(self, title):
        return [place for shown, (_, place) in self.screen.windows(self.program_class).items()
                if shown != title]

    def expect_russian_edit_menu(self, how, title):
        """The menu opened by `how` over the window `title` reads as Qt's Russian edit
        menu, in its labels' column (the left two thirds), its disabled items too;
        Escape closes it."""
        deadline = time.monotonic() + WAIT
        while len(self.popups(title)) != 1:
            if time.monotonic() > deadline:
                raise Failure(f"{how}: no menu over {title!r} within {WAIT:.0f} s")
            time.sleep(0.1)
        x, y, width, height = self.popups(title)[0]
        seen = self.screen.wait_for_text(
            f"the menu opened by {how}", (x + 20, y + 2, width * 2 // 3 - 20, height - 4),
            [RUSSIAN_EDIT_MENU, ENGLISH_EDIT_MENU], 0, WAIT, line=False, faint=True)
        self.check(f"{how} opens the text box's menu in Russian: {seen!r}")
        self.keys("Escape")
        while self.popups(title):
            if time.monotonic() > deadline + WAIT:
                raise Failure(f"{how}: Escape left the menu open")
            time.sleep(0.1)

    def question_box_empty(self, layout, origin):
        x, y, w, h = inset(layout.question_box, origin, 3)
        picture = self.screen.shot()
        marks = [(px, py) for py in range(y, y + h) for px in range(x, x + w)
                 if picture.pixel(px, py) != (255, 255, 255)]
        return marks

    # --- the journey -----------------------------------------------------------

    def run(self):
        self.process = self.desk.start([self.program_path])
        menu_id, menu_origin = self.wait_for_window(
            self.menu.caption, self.menu.client, WINDOW_WAIT)
        self.check(f"the menu {self.menu.caption!r} is the program's one window, at "
                   f"{menu_origin}, {self.menu.client[2]}x{self.menu.client[3]} px")
        self.read_menu(menu_origin)
        if self.screenshots:
            self.screen.save_window(menu_id, os.path.join(self.screenshots, "menu-wine.png"))

        self.click(centre(self.menu.test_buttons[CLICK_TEST - 1], menu_origin))
        self.take_by_clicks(self.catalogue["tests"][CLICK_TEST - 1])
        self.wait_for_window(self.menu.caption, self.menu.client)
        back = TestWindowLayout(self.layouts, CLICK_TEST).back_caption
        self.check(f"\"{back}\" clicked: the menu again")

        # The focus rests on test 2's button: Tab to test 5's.
        self.keys(*["Tab"] * (KEYS_TEST - CLICK_TEST), "space")
        self.take_by_keys(self.catalogue["tests"][KEYS_TEST - 1])
        self.wait_for_window(self.menu.caption, self.menu.client)
        self.check("Tab and Space on \"В главное меню\": the menu again")
        self.keys("space")
        self.reopened(self.catalogue["tests"][KEYS_TEST - 1])

        self.click(centre(self.menu.exit_button, menu_origin))
        try:
            status = self.process.wait(WAIT)
        except subprocess.TimeoutExpired:
            raise Failure(f"\"{self.menu.exit_caption}\" clicked: the program still runs "
                          f"after {WAIT:.0f} s")
        left = self.screen.windows(self.program_class)
        if status != 0 or left:
            raise Failure(f"\"{self.menu.exit_caption}\": status {status}, windows left: "
                          f"{sorted(left)}")
        self.check(f"\"{self.menu.exit_caption}\" clicked: the program ended with status 0 "
                   "and left no window")

    def read_menu(self, origin):
        captions = [test["menu_caption"] for test in self.catalogue["tests"]]
        for n, rect in enumerate(self.menu.test_buttons, start=1):
            self.screen.wait_for_text(f"the caption of the menu's button {n}",
                                      inset(rect, origin, 3), captions, n - 1, WAIT, line=False)
        self.check(f"the menu's {len(captions)} buttons read as the tests' menu captions, in order")

    def open_test(self, test):
        layout = TestWindowLayout(self.layouts, test["number"])
        window_id, origin = self.wait_for_window(test["window_caption"], layout.client,
                                                 WINDOW_WAIT)
        self.check(f"test {test['number']}'s window {test['window_caption']!r} alone, "
                   f"at its place {origin}")
        return layout, window_id, origin

    def take_by_clicks(self, test):
        layout, window_id, origin = self.open_test(test)
        self.right_click(centre(layout.question_box, origin))
        self.expect_russian_edit_menu("the right button", test["window_caption"])
        for q, question in enumerate(test["questions"], start=1):
            self.expect_step_shown(layout, origin, q)
            self.click(centre(layout.steps[q - 1], origin))
            self.expect_question(layout, origin, test, q)
            self.click(centre(layout.options[question["key"]], origin))
            if q == 3 and self.screenshots:
                time.sleep(PACE)  # the choice drawn
                self.screen.save_window(
                    window_id, os.path.join(self.screenshots, "test-window-wine.png"))
        self.check(f"test {test['number']} by clicks: each step button shown alone and "
                   "captioned in turn, each question read in the question box")
        self.expect_step_shown(layout, origin, 11)
        self.click(centre(layout.result_button, origin))
        seen = self.expect_result(layout, origin, test)
        self.check(f"test {test['number']}: \"{layout.result_caption}\" clicked, the box reads "
                   f"{seen!r}")
        self.click(centre(layout.back_button, origin))

    def take_by_keys(self, test):
        layout, _, origin = self.open_test(test)
        # A new window of tests 2 to 10 has the focus in the question box:
        # Shift+Tab twice, past "В главное меню", is "Вопрос 1".
        self.expect_step_shown(layout, origin, 1)
        for keys in ("shift+F10", "Menu"):
            self.keys(keys)
            self.expect_russian_edit_menu(keys, test["window_caption"])
        self.keys("shift+Tab", "shift+Tab")
        for q, question in enumerate(test["questions"], start=1):
            self.keys("space")
            self.expect_question(layout, origin, test, q)
            # Tab into the group lands on Option1 and chooses nothing; Down and Up go
            # round it and choose, Space chooses the option the focus is on.
            self.keys("Tab", *{1: ["space"], 2: ["Down"], 3: ["Down", "Down"],
                               4: ["Up"]}[question["key"]])
            # The question box, "В главное меню", the next step button.
            self.keys("shift+Tab", "shift+Tab", "shift+Tab")
            if q < len(test["questions"]):
                self.expect_step_shown(layout, origin, q + 1)
        self.check(f"test {test['number']} by keys: Space on each step, Tab and the arrows "
                   "to the key, Shift+Tab three times to the next step")
        self.expect_step_shown(layout, origin, 11)
        self.keys("space")
        seen = self.expect_result(layout, origin, test)
        self.check(f"test {test['number']}: Space on \"{layout.result_caption}\", the box reads "
                   f"{seen!r}")
        # The result button, then the hidden steps skipped: "В главное меню".
        self.keys("Tab", "space")

    def reopened(self, test):
        layout, _, origin = self.open_test(test)
        self.expect_step_shown(layout, origin, 1)
        marks = self.question_box_empty(layout, origin)
        if marks:
            raise Failure(f"test {test['number']} opened again: the question box is not empty "
                          f"({len(marks)} pixels not white, the first at {marks[0]})")
        self.check(f"test {test['number']} opened again by Space: \"Вопрос 1\" the only step "
                   "shown, the question box empty")
        # The focus is on "В главное меню", where the pupil left: one key to "Вопрос 1".
        self.keys("shift+Tab", "space")
        self.expect_question(layout, origin, test, 1)
        self.expect_step_shown(layout, origin, 2)
        self.check(f"test {test['number']} opened again: Shift+Tab and Space pose question 1")
        self.click(centre(layout.back_button, origin))
        self.wait_for_window(self.menu.caption, self.menu.client)
        self.check(f"\"{layout.back_caption}\" clicked: the menu again")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the Windows program (.exe)")
    parser.add_argument("--catalogue", required=True, help="catalogue_dump of the Linux build")
    parser.add_argument("--layout", help="layout_dump of the Linux build (default: beside "
                        "catalogue_dump)")
    parser.add_argument("--timeout", type=float, default=300.0, help="for the whole run, s")
    parser.add_argument("--screenshots", help="save the menu and a test window here as PNG")
    args = parser.parse_args()

    def out_of_time(_signum, _frame):
        raise RunTimeout(f"the run took longer than {args.timeout:.0f} s")

    started = time.monotonic()
    signal.signal(signal.SIGALRM, out_of_time)
    signal.setitimer(signal.ITIMER_REAL, args.timeout)

    def run():
        if not os.path.isfile(args.program):
            raise Failure(f"no program at {args.program}")
        if args.screenshots:
            os.makedirs(args.screenshots, exist_ok=True)
        catalogue = load_catalogue(args.catalogue)
        layouts = load_layouts(args.layout or os.path.join(
            os.path.dirname(os.path.abspath(args.catalogue)), "layout_dump"))
        with WineDesktop() as desk:
            print(f"  ok: Wine prefix made by wineboot in {desk.prefix_seconds:.1f} s", flush=True)
            pupil = PupilRun(desk, os.path.abspath(args.program), catalogue, layouts,
                             args.screenshots)
            pupil.run()
        print(f"  ({pupil.screen.ocr_reads} OCR reads, {pupil.screen.ocr_retries} taken again; "
              f"{time.monotonic() - started:.0f} s in all)")

    try:
        return reported("wine_pupil_run", run, Failure, DesktopError, LayoutError, RunTimeout,
                        subprocess.SubprocessError, OSError)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)


if __name__ == "__main__":
    sys.exit(main())
