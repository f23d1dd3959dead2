#!/usr/bin/python3
"""A pupil's run of the quiz on a private X desktop.

    pupil_run.py --program PATH [--scenario smoke|full] [--timeout SECONDS]

smoke: the menu appears, "выход" ends the program with status 0.
full:  also test 1 taken with the key at every question to the result, back to
       the menu, test 1 opened again in its reset state, a double click on the
       step button counted as one press, back and out.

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
import signal  # noqa: E402
import time  # noqa: E402

from desktop import Desktop, DesktopError  # noqa: E402
from pupil import Failure, Pupil, wait_for  # noqa: E402

MENU_TITLE = "Морвалис"
TEST1_TITLE = "\"Тест 1 - Тема: Информация\""
TEST1_BUTTON = "тест 1. Тема: Информация"
EXIT = "выход"
BACK = "В главное меню"
RESULT = "Результат"
FIRST_PROMPT = "Информация измеряется..."
BLANK = " "
TEST1_KEYS = [2, 2, 4, 2, 3, 2, 1, 2, 2, 4]


def step(k):
    """The caption of the step button that poses question k; 11 is the result."""
    return RESULT if k == 11 else f"Вопрос {k}"


def result_message(answered, correct):
    return "Из" + str(answered) + " вопросов правильно отвечено на " + str(correct)


class Run:
    def __init__(self, pupil):
        self.pupil = pupil
        self.started = time.monotonic()

    def say(self, text):
        print(f"[{time.monotonic() - self.started:6.2f} s] {text}", flush=True)

    def menu(self):
        return self.pupil.wait_for_screen(MENU_TITLE)

    def open_test1(self, menu):
        self.pupil.press(menu, TEST1_BUTTON)
        window = self.pupil.wait_for_screen(TEST1_TITLE)
        self.say(f"{TEST1_BUTTON!r} shows {TEST1_TITLE!r}, the menu is unmapped")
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
        self.expect_question_text(window, FIRST_PROMPT)
        for question, key in enumerate(TEST1_KEYS, start=1):
            self.expect_step_visible(window, question + 1)
            self.pupil.choose(window, key)
            self.pupil.press(window, step(question + 1))
        self.expect_question_text(window, result_message(10, 10))
        self.expect_step_visible(window, 11)
        self.say(f"keys {TEST1_KEYS} give {result_message(10, 10)!r}")

    def double_click_is_one_press(self, window):
        self.pupil.press(window, step(1), repeat=2)
        self.expect_question_text(window, FIRST_PROMPT)
        self.expect_step_visible(window, 2)
        self.say(f"a double click on {step(1)!r} poses question 1, {step(2)!r} is next")

    def leave(self, window):
        self.pupil.press(window, BACK)
        menu = self.menu()
        self.say(f"{BACK!r} shows the menu again")
        return menu

    def exit(self, menu):
        self.pupil.press(menu, EXIT)
        status = self.pupil.wait_for_exit()
        if status != 0:
            raise Failure(f"{EXIT!r} ended the program with status {status}, expected 0")
        self.say(f"{EXIT!r} ends the program with status 0")

    def smoke(self):
        menu = self.menu()
        self.say(f"the menu {MENU_TITLE!r} is shown")
        self.exit(menu)

    def full(self):
        menu = self.menu()
        self.say(f"the menu {MENU_TITLE!r} is shown")
        window = self.open_test1(menu)
        self.take_test1_with_keys(window)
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
    parser.add_argument("--scenario", choices=["smoke", "full"], default="full")
    parser.add_argument("--timeout", type=float, default=60.0, help="for the whole run, seconds")
    options = parser.parse_args()
    if not os.access(options.program, os.X_OK):
        sys.exit(f"pupil_run: {options.program}: not an executable file")

    def time_up(signum, frame):
        raise TimeUp(f"the run took longer than {options.timeout:.0f} s")

    signal.signal(signal.SIGALRM, time_up)
    signal.setitimer(signal.ITIMER_REAL, options.timeout)
    try:
        with Desktop() as desk:
            desk.adopt()
            process = desk.start([os.path.abspath(options.program)])
            pupil = Pupil(desk, process)
            try:
                run = Run(pupil)
                getattr(run, options.scenario)()
            except (Failure, TimeUp) as error:
                if process.poll() is None:
                    raise
                raise Failure(f"{error}; the program had ended with status "
                              f"{process.returncode}") from None
            finally:
                pupil.close()
    except (DesktopError, Failure, TimeUp) as error:
        print(f"pupil_run: FAILED: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        print("pupil_run: interrupted", file=sys.stderr)
        return 130
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
    print(f"pupil_run: {options.scenario}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
