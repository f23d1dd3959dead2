#!/usr/bin/python3
"""Screenshots of the quiz as a pupil sees it, taken on a private X desktop.

    screenshots.py --program PATH --out DIR

DIR/menu.png: the main menu at start. DIR/test-window.png: test 2 at question 3,
with the second answer chosen. DIR/test4-question8.png: test 4 at question 8,
whose last answer is among the longest of the banks. Each picture is the window's client area, taken
with ImageMagick's import once the window has stopped changing.

With --mask-caret, for pictures that are compared with others: the caret of the
focused text box, which blinks, is painted over in one colour, so that a picture
does not depend on the moment it was taken. Its place is the rectangle the box
gives a screen reader for the character at the caret (AT-SPI).
"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it is
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

import argparse  # noqa: E402
import subprocess  # noqa: E402

from desktop import Desktop, DesktopError  # noqa: E402
from report import reported  # noqa: E402
from pupil import Failure, Pupil, wait_for  # noqa: E402
from gi.repository import Atspi  # noqa: E402  (pupil has asked for its version)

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


CARET_MASK = "#ff00ff"  # a colour the windows never show


def caret_box(window):
    """Where the focused text box of `window` (a pupil's Window) draws its caret,
    in the window's pixels, widened by a pixel on each side: x0, y0, x1, y1.
    None when the focus is on a control that has no caret."""
    for control in window.controls():
        if not control.get_state_set().contains(Atspi.StateType.FOCUSED):
            continue
        if "EditableText" not in control.get_interfaces():
            return None
        offset = Atspi.Text.get_caret_offset(control)
        caret = Atspi.Text.get_character_extents(control, offset, Atspi.CoordType.SCREEN)
        origin = window.accessible.get_extents(Atspi.CoordType.SCREEN)
        if caret.height <= 0:
            raise Failure(f"{window.title!r}: the focused text box gives its caret no place")
        x, y = caret.x - origin.x, caret.y - origin.y
        return x - 1, y - 1, x + max(caret.width, 1), y + caret.height
    return None


def masked(picture, box):
    """The PNG `picture` with the rectangle `box` painted over in CARET_MASK."""
    return subprocess.run(
        ["convert", "png:-", "-fill", CARET_MASK, "-draw", "rectangle {},{} {},{}".format(*box),
         "-strip", "png:-"],
        input=picture, capture_output=True, check=True, timeout=10).stdout


def shoot(desk, title, path, shown, mask_caret=False):
    """Writes the picture of the window `shown` (the pupil's Window titled `title`)
    once two takes in a row are the same; with mask_caret, the caret painted over."""
    window = window_id(desk, title)
    # Active, as a window manager would make a window newly shown: the focused
    # control shows its focus frame.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=desk.env, check=True,
                   timeout=10)
    # The pointer away from the window: no button shows its hover face.
    subprocess.run(["xdotool", "mousemove", "--sync", "0", "0"], env=desk.env, check=True)
    takes = []
    caret = caret_box(shown) if mask_caret else None

    def steady():
        # -strip: no time stamps, so equal pictures are equal files.
        take = subprocess.run(["import", "-window", window, "-strip", "png:-"], env=desk.env,
                              capture_output=True, check=True, timeout=10).stdout
        takes.append(masked(take, caret) if caret else take)
        return len(takes) > 1 and takes[-1] == takes[-2]

    wait_for(f"a steady picture of {title!r}", steady)
    with open(path, "wb") as picture:
        picture.write(takes[-1])
    masking = " (caret masked at {},{} {},{})".format(*caret) if caret else ""
    print(f"screenshots: {path}{masking}")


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
    parser.add_argument("--mask-caret", action="store_true",
                        help="paint over the blinking caret of the focused text box")
    options = parser.parse_args()
    if not os.access(options.program, os.X_OK):
        sys.exit(f"screenshots: {options.program}: not an executable file")
    os.makedirs(options.out, exist_ok=True)

    def run():
        with Desktop(session=options.session, dpi=options.dpi, scale=options.scale) as desk:
            desk.adopt()
            pupil = Pupil(desk, desk.start([os.path.abspath(options.program)]))
            try:
                mask = options.mask_caret
                menu = pupil.wait_for_screen(MENU_TITLE)
                shoot(desk, MENU_TITLE, os.path.join(options.out, "menu.png"), menu, mask)

                pupil.press(menu, TEST2_BUTTON)
                window = pupil.wait_for_screen(TEST2_TITLE)
                step_to(window, pupil, SHOWN_QUESTION)
                pupil.choose(window, SHOWN_CHOICE)
                shoot(desk, TEST2_TITLE, os.path.join(options.out, "test-window.png"), window,
                      mask)
                pupil.press(window, "В главное меню")

                menu = pupil.wait_for_screen(MENU_TITLE)
                title, window = open_test(pupil, menu, LONG_ANSWERS_TEST)
                step_to(window, pupil, LONG_ANSWERS_QUESTION)
                shoot(desk, title, os.path.join(options.out, "test4-question8.png"), window, mask)
                pupil.back_and_exit(window, "В главное меню", MENU_TITLE, EXIT)
            finally:
                pupil.close()

    return reported("screenshots", run, DesktopError, Failure, subprocess.SubprocessError)


if __name__ == "__main__":
    sys.exit(main())
