#!/usr/bin/python3
"""Screenshots of the quiz as a pupil sees it, taken on a private X desktop.

    screenshots.py --program PATH --out DIR

DIR/menu.png: the main menu at start. DIR/test-window.png: test 2 at question 3,
with the second answer chosen. DIR/test4-question8.png: test 4 at question 8,
whose last answer is among the longest of the banks. Each picture is the window's client area, taken
with ImageMagick's import once the window has stopped changing.
"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

import argparse  # noqa: E402
import subprocess  # noqa: E402

from desktop import Desktop, DesktopError  # noqa: E402
from pupil import Failure, Pupil, wait_for  # noqa: E402

MENU_TITLE = "Морвалис"
TEST2_BUTTON = "тест 2.Тема:Тестирование ПЭВМ и устройств. Диагностика неисправностей"
TEST2_TITLE = "Тест 2 - Тема: \"Тестирование ПЭВМ и устройств. Диагностика неисправностей\""
EXIT = "выход"
SHOWN_QUESTION = 3
SHOWN_CHOICE = 2
LONG_ANSWERS_TEST = 4  # its menu button's caption begins "тест 4."
LONG_ANSWERS_QUESTION = 8


def window_id(desk, title):
    found = subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
        env=desk.env, capture_output=True, text=True, timeout=10,
    ).stdout.split()
    if len(found) != 1:
        raise Failure(f"{len(found)} windows titled {title!r} on the screen, expected 1")
    return found[0]


def shoot(desk, title, path):
    """Writes the window's picture once two takes in a row are the same."""
    window = window_id(desk, title)
    # Active, as a window manager would make a window newly shown: the focused
    # control shows its focus frame.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=desk.env, check=True,
                   timeout=10)
    # The pointer away from the window: no button shows its hover face.
    subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], env=desk.env, check=True)
    takes = []

    def steady():
        # -strip: no time stamps, so equal pictures are equal files.
        take = subprocess.run(["import", "-window", window, "-strip", "png:-"], env=desk.env,
                              capture_output=True, check=True, timeout=10)
        takes.append(take.stdout)
        return len(takes) > 1 and takes[-1] == takes[-2]

    wait_for(f"a steady picture of {title!r}", steady)
    with open(path, "wb") as picture:
        picture.write(takes[-1])
    print(f"screenshots: {path}")


def step_to(window, pupil, question):
    """Presses the step buttons up to `question`, choosing the first answer on the way."""
    for k in range(1, question + 1):
        if k > 1:
            pupil.choose(window, 1)
        pupil.press(window, f"Вопрос {k}")
        wait_for(f"Вопрос {k + 1} visible", lambda: f"Вопрос {k + 1}" in window.visible_buttons())


def open_test(pupil, menu, number):
    """Presses the menu's button of test `number`, found by the start of its caption;
    the title of the window it opens, and that window."""
    prefix = f"тест {number}."
    buttons = [b for b in menu.buttons() if b.get_name().startswith(prefix)]
    if len(buttons) != 1:
        raise Failure(f"{len(buttons)} menu buttons begin with {prefix!r}, expected 1")
    pupil.click(buttons[0])
    titles = wait_for(f"the window of test {number} mapped",
                      lambda: (t := pupil.mapped_titles()) != [MENU_TITLE] and len(t) == 1 and t)
    return titles[0], pupil.wait_for_screen(titles[0])


def main():
    parser = argparse.ArgumentParser(description="Screenshots of the quiz's windows.")
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--session", help="as in this desktop session (XDG_CURRENT_DESKTOP)")
    parser.add_argument("--dpi", type=int, help="Xft.dpi of the X server (144 is 150 %%)")
    parser.add_argument("--scale", type=float, help="QT_SCALE_FACTOR of the program")
    options = parser.parse_args()
    if not os.access(options.program, os.X_OK):
        sys.exit(f"screenshots: {options.program}: not an executable file")
    os.makedirs(options.out, exist_ok=True)
    try:
        with Desktop(session=options.session, dpi=options.dpi, scale=options.scale) as desk:
            desk.adopt()
            pupil = Pupil(desk, desk.start([os.path.abspath(options.program)]))
            menu = pupil.wait_for_screen(MENU_TITLE)
            shoot(desk, MENU_TITLE, os.path.join(options.out, "menu.png"))

            pupil.press(menu, TEST2_BUTTON)
            window = pupil.wait_for_screen(TEST2_TITLE)
            step_to(window, pupil, SHOWN_QUESTION)
            pupil.choose(window, SHOWN_CHOICE)
            shoot(desk, TEST2_TITLE, os.path.join(options.out, "test-window.png"))
            pupil.press(window, "В главное меню")

            menu = pupil.wait_for_screen(MENU_TITLE)
            title, window = open_test(pupil, menu, LONG_ANSWERS_TEST)
            step_to(window, pupil, LONG_ANSWERS_QUESTION)
            shoot(desk, title, os.path.join(options.out, "test4-question8.png"))

            pupil.press(window, "В главное меню")
            pupil.press(pupil.wait_for_screen(MENU_TITLE), EXIT)
            pupil.wait_for_exit()
            pupil.close()
    except (DesktopError, Failure, subprocess.SubprocessError) as error:
        print(f"screenshots: FAILED: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
