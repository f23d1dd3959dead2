"""Where the controls of the quiz's windows are, in pixels at 96 dpi, as the
program's own layout_dump prints them from the descriptions it builds its
windows from, so that a pupil's click lands where the window draws a control.

A rectangle is (left, top, width, height) in pixels of the window's client area.
A dump this reader cannot find its way in is a LayoutError naming what it missed.
"""

import json
import subprocess


class LayoutError(RuntimeError):
    """The layout dump could not be run, or lacks what a harness looks for."""


def load_layouts(dump):
    """Every window's description from the program's layout_dump, by window name."""
    try:
        out = subprocess.run([dump], capture_output=True, timeout=30, check=True).stdout
        return {window["name"]: window for window in json.loads(out)["windows"]}
    except (OSError, subprocess.SubprocessError, ValueError, KeyError) as error:
        raise LayoutError(f"cannot read the window descriptions from {dump}: {error}")


def _window(layouts, name):
    if name not in layouts:
        raise LayoutError(f"the layout dump has no window {name!r}")
    return layouts[name]


def _control(window, name):
    for control in window["controls"]:
        if control["name"] == name:
            return control
    raise LayoutError(f"the window {window['name']!r} has no control {name!r}")


def _rect(control):
    return tuple(control["rect"])


class MenuLayout:
    """The menu: its place, the test buttons in test order and the exit button."""

    EXIT_BUTTON = "Command11"

    def __init__(self, layouts, test_count):
        menu = _window(layouts, "menu")
        self.caption = menu["caption"]
        self.client = tuple(menu["client"])
        exit_button = _control(menu, self.EXIT_BUTTON)
        self.exit_caption = exit_button["caption"]
        self.exit_button = _rect(exit_button)
        self.test_buttons = [_rect(_control(menu, f"Command{n}"))
                             for n in range(1, test_count + 1)]


class TestWindowLayout:
    """One test window: the question box, the options, the step buttons in the order
    they are pressed, the result button and the back button."""

    QUESTION_BOX, BACK_BUTTON = "Text1", "Command12"

    def __init__(self, layouts, number):
        window = _window(layouts, f"test{number}")
        self.client = tuple(window["client"])
        steps = [_control(window, name) for name in window["steps"]]
        if len(steps) < 2:
            raise LayoutError(f"test {number}: {len(steps)} step buttons in the dump")
        *questions, result = steps
        self.steps = [_rect(step) for step in questions]
        self.result_button = _rect(result)
        self.result_caption = result["caption"]
        self.button_face = tuple(result["back_color"])
        self.question_box = _rect(_control(window, self.QUESTION_BOX))
        self.options = {control["option_number"]: _rect(control)
                        for control in window["controls"] if control["class"] == "OptionButton"}
        back = _control(window, self.BACK_BUTTON)
        self.back_caption = back["caption"]
        self.back_button = _rect(back)

    def step_row(self):
        """The band of the step buttons across the whole window."""
        first = self.steps[0]
        return 0, first[1], self.client[2], first[3]
