"""Where the controls of the quiz's windows are, in pixels at 96 dpi, read from the
program's own window descriptions (ui/menu_layout.cpp, ui/topic_test_layout.cpp,
ui/design_look.h), so that a pupil's click lands where the window draws a control.

Positions in the descriptions are in twips, 15 to a pixel; a rectangle here is
(left, top, width, height) in pixels of the window's client area. A description
this reader cannot find its way in is a LayoutError naming what it looked for.
"""

import re
from pathlib import Path

TWIPS_PER_PIXEL = 15
SOURCES = Path(__file__).resolve().parents[2] / "ui"


class LayoutError(RuntimeError):
    """The window descriptions no longer read the way this reader expects."""


def _pixels(twips):
    if twips % TWIPS_PER_PIXEL:
        raise LayoutError(f"{twips} twips is not a whole number of pixels")
    return twips // TWIPS_PER_PIXEL


def _read(name):
    try:
        return (SOURCES / name).read_text(encoding="utf-8")
    except OSError as error:
        raise LayoutError(f"cannot read the window description {name}: {error.strerror}")


def _block_around(source, anchor, what):
    """The brace-enclosed initializer that holds `anchor`, braces included."""
    at = source.find(anchor)
    if at < 0:
        raise LayoutError(f"{what}: {anchor!r} not found")
    depth, start = 0, at
    while start > 0:
        start -= 1
        if source[start] == "}":
            depth += 1
        elif source[start] == "{":
            if depth == 0:
                break
            depth -= 1
    depth, end = 0, start
    for end in range(start, len(source)):
        depth += {"{": 1, "}": -1}.get(source[end], 0)
        if depth == 0:
            break
    return source[start:end + 1]


def _field(block, name, what, text=False):
    pattern = rf'\.{name} = "([^"]*)"' if text else rf"\.{name} = (\d+)"
    found = re.search(pattern, block)
    if not found:
        raise LayoutError(f"{what}: no .{name} in its description")
    return found.group(1) if text else int(found.group(1))


def _rect(block, what):
    return tuple(_pixels(_field(block, name, what)) for name in ("Left", "Top", "Width", "Height"))


def _constant(source, name, what):
    found = re.search(rf"\b{name} = (0x[0-9A-Fa-f]+|\d+)", source)
    if not found:
        raise LayoutError(f"{what}: constant {name} not found")
    return int(found.group(1), 0)


def _stored_color(value):
    """&H00BBGGRR& as (red, green, blue)."""
    return value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF


def _moved(rect, dx, dy=0):
    return rect[0] + dx, rect[1] + dy, rect[2], rect[3]


class MenuLayout:
    def __init__(self):
        source = _read("menu_layout.cpp")
        form = _block_around(source, '.Name = "menu"', "the menu window")
        self.caption = _field(form, "Caption", "the menu window", text=True)
        self.client = _rect(form, "the menu window")
        exit_button = _block_around(source, "menu_control::ExitButton,", "the exit button")
        self.exit_caption = _field(exit_button, "Caption", "the exit button", text=True)
        self.exit_button = _rect(exit_button, "the exit button")
        rows = re.search(r"TestButtonRows\{\{(.*?)\}\};", source, re.S)
        if not rows:
            raise LayoutError("the menu's test buttons: TestButtonRows not found")
        left = _pixels(_constant(source, "TestButtonLeft", "the menu's test buttons"))
        width = _pixels(_constant(source, "TestButtonWidth", "the menu's test buttons"))
        self.test_buttons = [
            (left, _pixels(int(top)), width, _pixels(int(height)))
            for top, height in re.findall(r"\{(\d+), (\d+)\}", rows.group(1))
        ]
        if len(self.test_buttons) != 10:
            raise LayoutError(f"the menu has {len(self.test_buttons)} test buttons, expected 10")


class TestWindowLayout:
    """One test window: test 1 as designed, moved and widened as its variant says."""

    def __init__(self, number):
        source = _read("topic_test_layout.cpp")
        look = _read("design_look.h")
        self.button_face = _stored_color(_constant(look, "ButtonFace", "the buttons' face"))
        variants = re.search(r"Variants\{\{(.*?)\}\};", source, re.S)
        rows = re.findall(r"\{(\d+), (\d+), (\d+), (\d+), (\d+), (\d+), (\d+), (\d+), \w+\}",
                          variants.group(1) if variants else "")
        if len(rows) != 10:
            raise LayoutError(f"the test windows' variants: {len(rows)} rows, expected 10")
        left, top, width, height, shift, text1_shift = (int(v) for v in rows[number - 1][:6])
        self.client = tuple(_pixels(v) for v in (left, top, width, height))
        shift, text1_shift = _pixels(shift), _pixels(text1_shift)

        question = _block_around(source, ".Name = test_control::QuestionBox,", "the question box")
        self.question_box = _moved(_rect(question, "the question box"), text1_shift)
        frame = _block_around(source, ".Name = test_control::AnswerFrame,", "the answer frame")
        frame_left, frame_top = _moved(_rect(frame, "the answer frame"), shift)[:2]
        self.options = {}
        for n, opt_left, opt_top, opt_height in re.findall(
                r"OptionInFrame\((\d), (\d+), (\d+), (\d+), \d+\)", source):
            self.options[int(n)] = (frame_left + _pixels(int(opt_left)),
                                    frame_top + _pixels(int(opt_top)),
                                    _pixels(255), _pixels(int(opt_height)))
        if sorted(self.options) != [1, 2, 3, 4]:
            raise LayoutError(f"the answer frame has options {sorted(self.options)}, expected 1-4")
        option_width = re.search(r"OptionButtons\[.*?\], left, top, (\d+),", source, re.S)
        if not option_width or int(option_width.group(1)) != 255:
            raise LayoutError("the option buttons' width is no longer 255 twips")

        step = _block_around(source, ".Top = 4320,", "the step buttons")
        step_left = _pixels(_constant(source, "StepLeft", "the step buttons"))
        pitch = _pixels(_constant(source, "StepPitch", "the step buttons"))
        step_top, step_width, step_height = (
            _pixels(_field(step, name, "the step buttons")) for name in ("Top", "Width", "Height"))
        self.steps = [(step_left + shift + pitch * k, step_top, step_width, step_height)
                      for k in range(10)]
        result = _block_around(source, "StepOrderTable::ResultPosition).ButtonName,",
                               "the result button")
        self.result_caption = _field(result, "Caption", "the result button", text=True)
        self.result_button = _moved(_rect(result, "the result button"), shift)
        back = _block_around(source, ".Name = test_control::BackToMenuButton,", "the back button")
        self.back_caption = _field(back, "Caption", "the back button", text=True)
        self.back_button = _moved(_rect(back, "the back button"), shift)

    def step_row(self):
        """The band of the step buttons across the whole window."""
        first, last = self.steps[0], self.steps[-1]
        return 0, first[1], self.client[2], last[3]
